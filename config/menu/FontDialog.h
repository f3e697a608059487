// orlocfg: the "Font" dialog (172), the menu font of the bar: face, size in
// points, bold, italic and ClearType, with a preview of the choice.
#pragma once
#include <windows.h>

#include "common/settings/Settings.h"
#include "config/frame/ConfigApp.h"

namespace config {

// Modal; on OK the choice is written into the settings at once. When the
// settings name no face, the system font's face and size are written into
// them as the dialog opens, whether it then ends with OK or not.
bool EditMenuFont(ConfigApp& app, HWND owner, common::Settings& settings);

// The preview's font height in pixels for a size in points on a screen of
// dpi dots per inch: a cell height, rounded as the dialog does.
int PreviewFontHeight(int dpi, int points);

}  // namespace config
