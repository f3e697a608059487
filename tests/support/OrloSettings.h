// Test support: orlo's settings file on the device, written as orlocfg
// writes it. Tests that use it link common_settings.
#pragma once
#include <functional>

#include "common/settings/Settings.h"
#include "support/DeviceHarness.h"

namespace testing_device {

// The built-in settings of this screen with the edit made to them, saved
// whole over the settings file; the process's settings are gone again
// afterwards, so the next reader loads the file. False when it could not be
// saved.
inline bool SaveBuiltInSettings(const std::function<void(common::Settings&)>& edit) {
  CreateDirectoryW(kOrloSettingsFolder, nullptr);
  DeleteFileW(kOrloSettingsFile);
  common::DestroySettings();
  common::Settings& settings = common::GetSettings();
  edit(settings);
  const bool saved = settings.SaveSettings(kOrloSettingsFile);
  common::DestroySettings();
  return saved;
}

}  // namespace testing_device
