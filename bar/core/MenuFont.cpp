/*
 * Holds the one menu font of the process: RebuildMenuFont fills a LOGFONTW from the settings and
 * swaps in the new font, MenuFont lends out the handle, and DestroyMenuFont frees it.
 */
#include "bar/core/MenuFont.h"

#include "common/settings/Settings.h"
#include "platform/Handles.h"

namespace orlo {

namespace {

platform::UniqueFont& Font() {
  static platform::UniqueFont font;
  return font;
}

LOGFONTW BaseFont(const common::BarOptions& options) {
  LOGFONTW font{};
  if (!options.MenuFont.empty()) {
    platform::WindowDc screen(nullptr);
    // Points become pixels, rounded by the added half: 9 points at 96 dpi give 12.5, cut to 12.
    double pixels = options.MenuFontSize * GetDeviceCaps(screen.get(), LOGPIXELSY) / 72.0 + 0.5;
    font.lfHeight = static_cast<LONG>(pixels);
    lstrcpynW(font.lfFaceName, options.MenuFont.c_str(), LF_FACESIZE);
  } else {
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(font), &font);
  }
  return font;
}

}  // namespace

void RebuildMenuFont() {
  const common::BarOptions& options = *common::GetSettings().barOptions;
  LOGFONTW font = BaseFont(options);
  font.lfWeight = (options.Options & kOptionBoldMenuFont) ? FW_BOLD : FW_NORMAL;
  font.lfItalic = (options.Options & kOptionItalicMenuFont) ? TRUE : FALSE;
  font.lfQuality = (options.Options & kOptionClearTypeMenuFont) ? CLEARTYPE_QUALITY : DEFAULT_QUALITY;
  // The previous font is freed here, so a handle taken earlier from MenuFont must be fetched
  // again.
  Font().reset(CreateFontIndirectW(&font));
}

HFONT MenuFont() { return Font().get(); }

void DestroyMenuFont() { Font().reset(); }

}  // namespace orlo
