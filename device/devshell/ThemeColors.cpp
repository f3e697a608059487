#include "ThemeColors.h"

#include "platform/DeviceState.h"
#include "platform/Handles.h"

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

void ReloadThemeColors() { CachedTable() = ReadColorTable(); }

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
