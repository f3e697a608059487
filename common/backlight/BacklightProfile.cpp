#include "common/backlight/BacklightProfile.h"

namespace common {

namespace {

std::wstring Text(const IniNode& section, std::wstring_view key) {
  const std::wstring* value = IniFile::GetValue(section, key);
  return value ? *value : std::wstring();
}

// Codes and physical addresses often have the top bit set (0xA201A004): they
// are read as 32-bit words, so that they keep their bits instead of being
// clamped to the largest signed number; "-1" still reads as -1.
int AnyBase(const IniNode& section, std::wstring_view key) {
  const std::wstring* value = IniFile::GetValue(section, key);
  return value ? static_cast<int>(ReadUnsignedAnyBase(*value)) : 0;
}

int TypeOf(const std::wstring* text) {
  if (!text) return kBacklightTypePlain;
  if (EqualsNoCase(*text, L"asus p7x")) return kBacklightTypeAsusP7x;
  if (EqualsNoCase(*text, L"asus p5x")) return kBacklightTypeAsusP5x;
  return kBacklightTypePlain;
}

}  // namespace

BacklightProfile ParseBacklightProfile(const IniNode& section) {
  BacklightProfile profile;
  profile.name = section.name();
  profile.key = Text(section, L"key");
  profile.acKey = Text(section, L"acKey");
  profile.min = ReadNumber(IniFile::GetValue(section, L"min"));
  profile.max = ReadNumber(IniFile::GetValue(section, L"max"));
  profile.step = ReadNumber(IniFile::GetValue(section, L"step"));
  if (profile.step < 1) profile.step = 1;
  profile.code = AnyBase(section, L"code_brightness");
  profile.acCode = AnyBase(section, L"code_acbrightness");
  profile.extCode = AnyBase(section, L"extCode");
  profile.registerAddress = AnyBase(section, L"register");
  profile.type = TypeOf(IniFile::GetValue(section, L"type"));
  return profile;
}

}  // namespace common
