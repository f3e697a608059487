// The tabbed panel: the painter of the owner-drawn pop-up menus of the
// panel and of its cells. The standard painter draws each item's text in
// the system font on the menu colour with a thin highlight line under it,
// the selected item on the highlight colour.
//
// The virtual operations keep the order of the painter's operation table.
#pragma once
#include <windows.h>

#include <string>

namespace orlo {

class MenuItemPainter {
 public:
  virtual ~MenuItemPainter() = default;
  virtual void MeasureMenuItem(HWND window, MEASUREITEMSTRUCT& item);
  virtual void DrawMenuItem(HWND window, const DRAWITEMSTRUCT& item);
  // The text of an item: the standard painter takes the item data as the
  // text itself.
  virtual std::wstring MenuItemText(ULONG_PTR itemData, UINT itemId);

  // Items are as high as a large icon plus 8, but while a menu of count
  // items is shown (count > 0) no higher than lets them all fit on the
  // screen, so that none has to be scrolled to; 0 lifts the limit.
  void FitItems(int count);

 private:
  int heightLimit_ = 0;
};

}  // namespace orlo
