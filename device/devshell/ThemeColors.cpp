#include "ThemeColors.h"

#include "platform/DeviceState.h"
#include "platform/Handles.h"
#include "platform/Registry.h"

#include <optional>

namespace devshell {

std::vector<COLORREF> DefaultColorTable() {
  // 50 entries; the shell uses 5, 7, 12 and 47, the rest stay neutral grey.
  std::vector<COLORREF> table(50, RGB(192, 192, 192));
  table[kColorTaskbarDark] = RGB(16, 52, 112);
  table[kColorTaskbarText] = RGB(255, 255, 255);
  table[kColorTaskbarLight] = RGB(58, 110, 190);
  table[kColorTodayBackground] = RGB(226, 234, 246);
  return table;
}

namespace {

// The colour table as last read from the registry: painting asks for
// colours many times a second, the table changes only with the theme.
std::vector<COLORREF>& CachedTable() {
  static std::vector<COLORREF> table;
  return table;
}

// The theme's colour at both ends of the taskbar (the colour key's "34").
std::optional<COLORREF>& CachedEnds() {
  static std::optional<COLORREF> ends;
  return ends;
}

std::vector<COLORREF> ReadColorTable() {
  platform::UniqueKey key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, platform::state::kColor, 0, KEY_QUERY_VALUE, key.put()) == ERROR_SUCCESS) {
    std::vector<COLORREF> table(200);
    DWORD size = static_cast<DWORD>(table.size() * sizeof(COLORREF)), type = 0;
    if (RegQueryValueExW(key.get(), platform::state::kShColor, nullptr, &type,
                         reinterpret_cast<BYTE*>(table.data()), &size) == ERROR_SUCCESS &&
        type == REG_BINARY) {
      table.resize(size / sizeof(COLORREF));
      return table;
    }
  }
  return DefaultColorTable();
}

}  // namespace

void ReloadThemeColors() {
  CachedTable() = ReadColorTable();
  CachedEnds() = platform::RegReadDword(HKEY_LOCAL_MACHINE, platform::state::kColor, L"34");
}

COLORREF ThemeColor(int entry) {
  if (CachedTable().empty()) ReloadThemeColors();
  const auto& table = CachedTable();
  if (static_cast<size_t>(entry) < table.size()) return table[entry];
  auto defaults = DefaultColorTable();
  return static_cast<size_t>(entry) < defaults.size() ? defaults[entry] : RGB(192, 192, 192);
}

void FillGradient(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom, bool vertical) {
  TRIVERTEX v[2] = {};
  v[0].x = rect.left;
  v[0].y = rect.top;
  v[0].Red = static_cast<COLOR16>(GetRValue(top) << 8);
  v[0].Green = static_cast<COLOR16>(GetGValue(top) << 8);
  v[0].Blue = static_cast<COLOR16>(GetBValue(top) << 8);
  v[1].x = rect.right;
  v[1].y = rect.bottom;
  v[1].Red = static_cast<COLOR16>(GetRValue(bottom) << 8);
  v[1].Green = static_cast<COLOR16>(GetGValue(bottom) << 8);
  v[1].Blue = static_cast<COLOR16>(GetBValue(bottom) << 8);
  GRADIENT_RECT r = {0, 1};
  GradientFill(dc, v, 2, &r, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

}  // namespace devshell

namespace devshell {

namespace {

// White laid over rows of the picture, each at its own opacity.
class WhiteOverlay {
 public:
  explicit WhiteOverlay(HDC like)
      : dc_(CreateCompatibleDC(like)), pixel_(CreateCompatibleBitmap(like, 1, 1)), select_(dc_.get(), pixel_.get()) {
    SetPixel(dc_.get(), 0, 0, RGB(255, 255, 255));
  }
  void Over(HDC dc, const RECT& rect, BYTE opacity) const {
    BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, 0};
    AlphaBlend(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, dc_.get(), 0, 0, 1, 1, blend);
  }

 private:
  platform::UniqueMemoryDc dc_;
  platform::UniqueBitmap pixel_;
  platform::SelectScope select_;
};

}  // namespace

void PaintTaskbarBackground(HDC dc, const RECT& client) {
  const bool large = GetSystemMetrics(SM_CXICON) > 32;
  if (CachedTable().empty()) ReloadThemeColors();
  const COLORREF ends = CachedEnds().value_or(ThemeColor(kColorTaskbarEnds));
  const COLORREF middle = ThemeColor(kColorTaskbarLight);
  const LONG mid = client.left + (client.right - client.left) / 2;
  FillGradient(dc, RECT{client.left, client.top, mid, client.bottom}, ends, middle, false);
  FillGradient(dc, RECT{mid, client.top, client.right, client.bottom}, middle, ends, false);
  // The highlight: a third of white at the top fading to almost none at
  // half the height, its first row (two on large icons) a little brighter.
  const LONG rows = (client.bottom - client.top) / 2 - (large ? 4 : 2);
  const LONG brightRows = large ? 2 : 1;
  const WhiteOverlay white(dc);
  for (LONG y = 0; y < rows; ++y) {
    double opacity = 0.34 - 0.28 * (y + 0.5) / rows;
    if (y < brightRows) opacity += 0.22 * (1 - opacity);
    white.Over(dc, RECT{client.left, client.top + y, client.right, client.top + y + 1},
               static_cast<BYTE>(opacity * 255 + 0.5));
  }
  RECT line{client.left, client.bottom - (large ? 2 : 1), client.right, client.bottom};
  FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

}  // namespace devshell
