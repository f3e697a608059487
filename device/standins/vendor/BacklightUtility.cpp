// iPAQUtil.dll: the stand-in of the vendor's utility library, as far as the
// backlight goes. Its four functions set and read the battery and mains
// levels of the device's panel (platform/BacklightHardware.h); a level set
// shows on the panel at once. Every device carries a copy in
// C:\windows\standins, where nothing finds it; devctl installs it.
#include <windows.h>

#include "platform/BacklightHardware.h"

namespace {

BOOL SetOne(const wchar_t* name, const DWORD* level) {
  if (!level) return FALSE;
  platform::RecordBacklightValue(name, *level);
  return TRUE;
}

BOOL GetOne(const wchar_t* name, DWORD* level) {
  if (!level) return FALSE;
  *level = platform::BacklightValue(name).value_or(platform::BacklightMaxLevel());
  return TRUE;
}

}  // namespace

extern "C" {

__declspec(dllexport) BOOL WINAPI iPAQSetOnPowerBrightnessLevel(DWORD* level) {
  return SetOne(platform::backlight::kVendorPower, level);
}
__declspec(dllexport) BOOL WINAPI iPAQSetOnBatteryBrightnessLevel(DWORD* level) {
  return SetOne(platform::backlight::kVendorBattery, level);
}
__declspec(dllexport) BOOL WINAPI iPAQGetOnPowerBrightnessLevel(DWORD* level) {
  return GetOne(platform::backlight::kVendorPower, level);
}
__declspec(dllexport) BOOL WINAPI iPAQGetOnBatteryBrightnessLevel(DWORD* level) {
  return GetOne(platform::backlight::kVendorBattery, level);
}

}  // extern "C"
