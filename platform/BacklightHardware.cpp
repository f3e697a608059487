/*
 * Keeps the panel's state as registry values under one key, with defaults standing in for absent
 * levels.
 */
#include "BacklightHardware.h"

#include "Registry.h"

namespace platform {

DWORD BacklightMaxLevel() {
  DWORD max = RegReadDword(HKEY_LOCAL_MACHINE, backlight::kKey, backlight::kMaxLevel).value_or(0);
  // A stored 0 counts as unset, so the scale is never 0.
  return max ? max : backlight::kDefaultMaxLevel;
}

DWORD BacklightLevel() {
  return RegReadDword(HKEY_LOCAL_MACHINE, backlight::kKey, backlight::kLevel).value_or(BacklightMaxLevel());
}

std::optional<DWORD> BacklightValue(const wchar_t* name) {
  return RegReadDword(HKEY_LOCAL_MACHINE, backlight::kKey, name);
}

void CountBacklightCall(const wchar_t* name) {
  RegWriteDword(HKEY_LOCAL_MACHINE, backlight::kKey, name, BacklightValue(name).value_or(0) + 1);
}

void RecordBacklightValue(const wchar_t* name, DWORD value) {
  RegWriteDword(HKEY_LOCAL_MACHINE, backlight::kKey, name, value);
  // With a scale of 20, 0x00010005 shows as 5 and 30 shows as 20; the value itself was stored
  // whole above.
  DWORD level = value & 0xFFFF;
  DWORD max = BacklightMaxLevel();
  RegWriteDword(HKEY_LOCAL_MACHINE, backlight::kKey, backlight::kLevel, level > max ? max : level);
}

}  // namespace platform
