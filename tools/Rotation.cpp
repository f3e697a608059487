// Companion tools: reading and turning the display orientation through the
// display settings call, in the short record the device uses.
#include "Rotation.h"

#include <cstdlib>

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

}  // namespace

DWORD WantedOrientation(int argumentCount, wchar_t** arguments) {
  if (argumentCount < 2 || !arguments || !arguments[1]) return platform::kOrientation90;
  const long degrees = _wtol(arguments[1]);
  return platform::OrientationFromDegrees(static_cast<int>(degrees)).value_or(platform::kOrientation90);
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
