// The font of every menu and popup of the bar, built from the MenuFont and
// MenuFontSize settings and the general option bits; rebuilt on a reload.
#pragma once
#include <windows.h>

namespace orlo {

// Option bits of the general Options setting that shape the font.
inline constexpr unsigned kOptionBoldMenuFont = 0x2000000;
inline constexpr unsigned kOptionItalicMenuFont = 0x4000000;
inline constexpr unsigned kOptionClearTypeMenuFont = 0x8000000;

void RebuildMenuFont();
HFONT MenuFont();
void DestroyMenuFont();

}  // namespace orlo
