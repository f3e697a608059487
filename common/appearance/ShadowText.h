// Appearance (shared by orlo and orlocfg): white text with a black shadow in
// the bar text font, as the bar, the panel cells and the gesture grid label
// their pictures.
#pragma once
#include <windows.h>

#include <string>

namespace common {

// Draws the text single-line and vertically centred in rect (horizontally
// centred too when centred is true): first in black, then in white one
// pixel up and to the left, on a transparent background.
void DrawShadowText(HDC dc, const RECT& rect, const std::wstring& text, bool centred);

}  // namespace common
