// The device theme's colours, from the system colour table
// (HKLM "SOFTWARE\Microsoft\Color" "SHColor"), with built-in defaults.
#pragma once
#include <windows.h>

#include <vector>

namespace devshell {

// Entries of the colour table that the shell paints with.
inline constexpr int kColorTaskbarLight = 12;
inline constexpr int kColorTaskbarDark = 5;
inline constexpr int kColorTaskbarText = 7;
inline constexpr int kColorTodayBackground = 47;
// The taskbar's ends, when the colour key has no "34" value.
inline constexpr int kColorTaskbarEnds = 47;

std::vector<COLORREF> DefaultColorTable();
// From the table read at the first call or the last ReloadThemeColors.
COLORREF ThemeColor(int entry);
// Reads the table again (the theme changed).
void ReloadThemeColors();

void FillGradient(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom, bool vertical = true);

// The system taskbar's background as the Today theme has the shell draw
// it, and as programs laid over the taskbar draw theirs, so that the two
// join: across the width from the theme's dark colour (the colour table's
// "34" value, else entry 47) at both ends to the light one (entry 12) in the
// middle, a highlight fading down over the upper half, and a dark line along
// the bottom (two rows on a screen of large icons).
void PaintTaskbarBackground(HDC dc, const RECT& client);

}  // namespace devshell
