// Companion tools: the screen rotation of `rotate`. The command line names
// the orientation wanted from portrait; a turned screen goes back to
// portrait whatever it says.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace tools {

// The orientation code asked for by the command line's arguments: none at
// all asks for 90 degrees; otherwise the first is read as decimal degrees
// (empty text is 0): 0, 90, 180 and 270 ask for themselves, any other
// number for 90. Text that is not a number is refused (none returned).
std::optional<DWORD> WantedOrientation(int argumentCount, wchar_t** arguments);

// The orientation the display settings call reports, 0 when it fails.
DWORD ReadOrientation();

// The toggle: back to portrait when the screen is turned, else to wanted.
// A failed change leaves the screen as it was.
void ToggleOrientation(DWORD wanted);

}  // namespace tools
