// orlocfg: the colour editor's preview of a colour group: two menu rows,
// the task panel's square with its arrows, or the strip of the four zone
// gradients of a gradient set.
#pragma once
#include <windows.h>

#include "common/appearance/ColorScheme.h"

namespace config {

// The size of the gradient strip, drawn off-screen and copied.
inline constexpr int kGradientStripWidth = 70;
inline constexpr int kGradientStripHeight = 15;

// Paints the group's preview with its top left at the preview's top left;
// the menu rows' texts are in the font (none: the DC's own).
void PaintColorPreview(HDC dc, const RECT& preview, int group, common::ColorScheme& scheme, HFONT font);

}  // namespace config
