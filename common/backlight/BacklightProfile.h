// A backlight profile: one section of a file in the settings folder's
// "backlight" folder, describing how one device sets its backlight.
#pragma once
#include <string>

#include "common/settings/IniFile.h"

namespace common {

inline constexpr int kBacklightTypePlain = 0;
inline constexpr int kBacklightTypeAsusP7x = 1;  // "asus p7x": the driver's vendor code
inline constexpr int kBacklightTypeAsusP5x = 2;  // "asus p5x": the display escape

struct BacklightProfile {
  std::wstring name;  // the section name
  std::wstring file;  // the file name without folder, when enumerated
  std::wstring key, acKey;  // registry paths of the battery and mains levels
  int code = 0, acCode = 0, extCode = 0, registerAddress = 0;
  int min = 0, max = 20, step = 1;
  int type = kBacklightTypePlain;
};

// The profile a section describes: every field from its keys ("key",
// "acKey", "min", "max", "step", "code_brightness", "code_acbrightness",
// "extCode", "register", "type"); a missing key gives 0 or an empty text,
// and a step below 1 gives 1.
BacklightProfile ParseBacklightProfile(const IniNode& section);

}  // namespace common
