// The backlight in the whole bar, started in this process on the device:
// the profile the settings name is applied at start, a reload applies a new
// choice, an emptied choice keeps the profile applied, and the controller,
// kept in the bar's state, is gone after the shutdown. Each step is checked
// by where a level then goes on the device.
#include <gtest/gtest.h>

#include <objbase.h>

#include "backlight/BacklightTestSupport.h"
#include "bar/app/Lifecycle.h"
#include "bar/core/AppState.h"
#include "common/BarMessages.h"
#include "common/backlight/BacklightController.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "support/DeviceHarness.h"

namespace {

using namespace testing_backlight;
namespace bl = platform::backlight;

// The settings file as orlocfg saves it, with a profile chosen.
void Choose(const wchar_t* file, const wchar_t* profile) {
  CreateDirectoryW(testing_device::kOrloSettingsFolder, nullptr);
  common::Settings onDisk;
  onDisk.ApplyDefaults();
  onDisk.backlightFile = file;
  onDisk.backlightProfile = profile;
  ASSERT_TRUE(onDisk.SaveSettings(testing_device::kOrloSettingsFile));
}

TEST(BacklightInTheBar, TheChosenProfileFollowsEachReload) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  common::SetProgramFolder(kProgramFolder);
  ResetBacklight();
  Choose(L"orlodevice.txt", kEscapeProfile);
  testing_device::BootedDevice device;
  ASSERT_TRUE(device.ok());
  orlo::InitBar(GetModuleHandleW(nullptr));
  HWND bar = orlo::App().barWindow;
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(orlo::App().backlightController) << "made by the settings that name a profile";
  EXPECT_EQ(&common::GetController(), orlo::App().backlightController.get());

  common::GetController().brightness->SetLevel(3);
  EXPECT_EQ(Received(bl::kEscapeLevel), 3u);

  Choose(L"orlodevice.txt", kDriverProfile);
  SendMessageW(bar, WM_SETTINGCHANGE, RELOAD_SETTINGS, 0);
  testing_device::Drain();
  common::GetController().brightness->SetLevel(4);
  EXPECT_EQ(Received(bl::kDriverCode), 0x10u) << "the new profile after the reload";
  EXPECT_EQ(Received(bl::kDriverLevel), 4u);
  EXPECT_EQ(Received(bl::kEscapeLevel), 3u);

  Choose(L"", L"");
  SendMessageW(bar, WM_SETTINGCHANGE, RELOAD_SETTINGS, 0);
  testing_device::Drain();
  common::GetController().brightness->SetLevel(5);
  EXPECT_EQ(Received(bl::kDriverLevel), 5u) << "an emptied choice keeps the profile";
  EXPECT_EQ(Received(bl::kEscapeLevel), 3u);

  orlo::Shutdown();
  DestroyWindow(bar);
  EXPECT_FALSE(orlo::App().backlightController) << "freed at shutdown";
  DeleteFileW(testing_device::kOrloSettingsFile);
  ResetBacklight();
  CoUninitialize();
}

}  // namespace
