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

std::vector<COLORREF> DefaultColorTable();
// From the table read at the first call or the last ReloadThemeColors.
COLORREF ThemeColor(int entry);
// Reads the table again (the theme changed).
void ReloadThemeColors();

void FillGradient(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom, bool vertical = true);

}  // namespace devshell
