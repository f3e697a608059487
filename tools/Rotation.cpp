// Companion tools: reading and turning the display orientation through the
// display settings call, in the short record the device uses.
#include "Rotation.h"

#include <cwctype>

#include "platform/DisplayOrientation.h"

namespace tools {

namespace {

// The size of the device's display mode record.
constexpr WORD kDeviceModeSize = 192;

DEVMODEW OrientationMode(DWORD code) {
  DEVMODEW mode{};
  mode.dmSize = kDeviceModeSize;
  mode.dmFields = platform::kFieldDisplayOrientation;
  mode.dmDisplayOrientation = code;
  return mode;
}

// Decimal degrees with optional sign and surrounding blanks; empty is 0.
std::optional<long> ParseDegrees(const wchar_t* text) {
  while (iswspace(*text)) ++text;
  if (!*text) return 0;
  wchar_t* end = nullptr;
  long value = wcstol(text, &end, 10);
  if (end == text) return std::nullopt;
  while (iswspace(*end)) ++end;
  if (*end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<DWORD> WantedOrientation(int argumentCount, wchar_t** arguments) {
  if (argumentCount < 2) return platform::kOrientation90;
  std::optional<long> degrees = ParseDegrees(arguments[1]);
  if (!degrees) return std::nullopt;
  return platform::OrientationFromDegrees(static_cast<int>(*degrees)).value_or(platform::kOrientation90);
}

DWORD ReadOrientation() {
  DEVMODEW mode = OrientationMode(0);
  if (platform::ChangeDisplayMode(nullptr, &mode, nullptr, platform::kChangeTest, nullptr) != DISP_CHANGE_SUCCESSFUL)
    return platform::kOrientation0;
  return mode.dmDisplayOrientation;
}

void ToggleOrientation(DWORD wanted) {
  DEVMODEW mode = OrientationMode(ReadOrientation() != platform::kOrientation0 ? platform::kOrientation0 : wanted);
  platform::ChangeDisplayMode(nullptr, &mode, nullptr, 0, nullptr);
}

}  // namespace tools
