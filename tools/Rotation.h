// Companion tools: the screen rotation of `rotate`. The command line names
// the orientation wanted from portrait; a turned screen goes back to
// portrait whatever it says.
#pragma once
#include <windows.h>

namespace tools {

// The orientation code asked for by the command line's arguments: none at
// all asks for 90 degrees; otherwise the first is read as decimal degrees
// the way _wtol reads them (leading blanks and a sign, then the digits up
// to the first other character; no digits read as 0, so empty text and
// "abc" are 0 and "90x" is 90). 0, 90, 180 and 270 ask for themselves, any
// other number for 90. Every text asks for something: the tool is started
// from shortcuts and hardware buttons, where nobody could read a complaint.
DWORD WantedOrientation(int argumentCount, wchar_t** arguments);

// The orientation the display settings call reports, 0 when it fails.
DWORD ReadOrientation();

// The toggle: back to portrait when the screen is turned, else to wanted.
// A failed change leaves the screen as it was.
void ToggleOrientation(DWORD wanted);

}  // namespace tools
