/*
 * Measures and draws the entries of owner-drawn menus, both from the text MenuItemText yields, so
 * an override of that one method changes both. FitItems must run before the menu asks for its
 * measures, because MeasureMenuItem reads the limit kept in heightLimit_. Drawing depends on no
 * stored state.
 */
#include "bar/panel/MenuItemPainter.h"

#include <algorithm>

#include "platform/Handles.h"

namespace orlo {

namespace {

// What a pop-up menu's frame takes of the screen height.
constexpr int kMenuFramePixels = 8;

}  // namespace

// With a 320 pixel screen and 10 items the limit is (320 - 8) / 10 = 31. The test on count also
// keeps the division from zero.
void MenuItemPainter::FitItems(int count) {
  heightLimit_ = count > 0 ? (GetSystemMetrics(SM_CYSCREEN) - kMenuFramePixels) / count : 0;
}

void MenuItemPainter::MeasureMenuItem(HWND window, MEASUREITEMSTRUCT& item) {
  const int icon = GetSystemMetrics(SM_CYICON);
  item.itemHeight = static_cast<UINT>(icon + 8);
  item.itemWidth = static_cast<UINT>(4 * icon);
  const std::wstring text = MenuItemText(item.itemData, item.itemID);
  // An item without text becomes a line one pixel high and keeps the default width of four icons.
  if (text.empty()) {
    item.itemHeight = 1;
    return;
  }
  platform::WindowDc dc(window);
  if (!dc.get()) return;
  platform::SelectScope font(dc.get(), GetStockObject(SYSTEM_FONT));
  RECT measured{};
  DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT);
  item.itemWidth = static_cast<UINT>(measured.right - measured.left + 30);
  // With 32 pixel icons an item is 40 high; a limit of 31 lowers it to 31. The text's height plus
  // 2 wins over a smaller limit, so text is not cut off to make the menu fit.
  if (heightLimit_ > 0 && static_cast<int>(item.itemHeight) > heightLimit_)
    item.itemHeight = static_cast<UINT>(std::max(heightLimit_, static_cast<int>(measured.bottom - measured.top) + 2));
}

void MenuItemPainter::DrawMenuItem(HWND /*window*/, const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_MENU) return;
  RECT rect = item.rcItem;
  if (item.itemState == ODS_SELECTED) {
    FillRect(item.hDC, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
  } else {
    FillRect(item.hDC, &rect, GetSysColorBrush(COLOR_MENU));
    RECT line{rect.left, rect.bottom - 1, rect.right, rect.bottom};
    FillRect(item.hDC, &line, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  const std::wstring text = MenuItemText(item.itemData, item.itemID);
  platform::SelectScope font(item.hDC, GetStockObject(SYSTEM_FONT));
  const int oldMode = SetBkMode(item.hDC, TRANSPARENT);
  rect.left += 5;
  DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &rect, DT_VCENTER | DT_SINGLELINE);
  SetBkMode(item.hDC, oldMode);
}

std::wstring MenuItemPainter::MenuItemText(ULONG_PTR itemData, UINT /*itemId*/) {
  const auto* text = reinterpret_cast<const wchar_t*>(itemData);
  return text ? std::wstring(text) : std::wstring();
}

}  // namespace orlo
