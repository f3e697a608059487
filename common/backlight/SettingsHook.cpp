// The settings' call into the backlight: the profile the settings name is
// applied to the process's controller each time the settings are built.
#include "common/backlight/BacklightController.h"
#include "common/settings/SettingsSeams.h"

namespace common {

void LoadBacklightProfile(const std::wstring& path, const std::wstring& profileName) {
  ApplyProfile(GetController(), path, profileName);
}

}  // namespace common
