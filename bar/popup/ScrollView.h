// orlo: the content of every popup of the bar: a vertical list of rows with
// a selection, finger scrolling with flick and spring-back, a scroll
// indicator, keyboard navigation and tap-to-activate. Subclasses supply the
// rows (MenuEntry records they own) and what activation does, and keep
// contentHeight equal to the sum of their row heights.
#pragma once
#include <windows.h>

#include <vector>

#include "bar/popup/KineticScroller.h"
#include "bar/popup/MenuEntry.h"
#include "bar/popup/PopupContent.h"

namespace common {
class Skin;
}

namespace orlo {

class ScrollView : public PopupContent {
 public:
  explicit ScrollView(common::Skin* appearance = nullptr) : appearance(appearance) {}
  ScrollView(const ScrollView&) = delete;
  ScrollView& operator=(const ScrollView&) = delete;

  // 0: the window that shows the view and the view's area in its client
  // coordinates; the selection goes back to the first row.
  void Attach(HWND window, const RECT& rect) override;
  // 1: the popup was closed: the motion stops.
  void OnClosed() override;
  // 2: the rows in sight and the scroll indicator.
  void Paint(HDC dc) override;
  // 3: stylus, timer and owner-drawn menu messages; non-zero when handled.
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  // 4: as wide as the widest row and as high as all rows, with margins.
  SIZE GetPreferredSize() override;
  // 5: the arrow keys move the selection, Enter activates it; non-zero
  // when the key was handled.
  LRESULT KeyDown(HWND window, WPARAM wParam, LPARAM lParam) override;
  // 6
  virtual common::Skin* GetAppearance();
  // 7: stops the timer.
  ~ScrollView() override;
  // 8: one motion step when the id is the view's timer.
  virtual void OnTimer(UINT_PTR id);
  // 9-11: the stylus. Pen down answers whether it selected a row.
  virtual bool OnPenDown(int x, int y);
  virtual void OnPenUp(int x, int y);
  virtual void OnPenMove(int x, int y);
  // 12: icon, the entry's mark when it has one, and the text.
  virtual void DrawRow(HDC dc, MenuEntry& entry, const RECT& row);
  // 13: nothing here.
  virtual void DrawRowMark(HDC dc, const RECT& row);
  // 14, 15: the rows, supplied by the subclass.
  virtual int GetRowCount() = 0;
  virtual MenuEntry* GetRow(int index) = 0;
  // 16-19: each answers whether the selection moved.
  virtual bool OnLeft();
  virtual bool OnRight();
  virtual bool OnDown();
  virtual bool OnUp();
  // 20: what a tap on the selected row or Enter does.
  virtual void Activate() = 0;
  // 21, 22: move the selection one row, scrolling it into sight; at an end
  // it wraps when wrap is set. True when the selection moved.
  virtual bool SelectNext();
  virtual bool SelectPrevious();
  // 23: the id of the motion timer.
  virtual int GetTimerId();
  // 24: the row under a point of the window's client area, or -1.
  virtual int HitTest(int x, int y);
  // 25: a tap-and-hold at a point; nothing here.
  virtual void ShowContextMenu(int x, int y);
  // 26, 27: the focus came into this view of a stack going down or up.
  virtual void OnEnterForward();
  virtual void OnEnterBackward();
  // 28: the selected row at the current offset; empty without a selection.
  virtual RECT GetSelectedRowRect();
  // 29, 30: owner-drawn menu items of the view's menus; nothing here.
  virtual void OnMeasureItem(HWND window, LPARAM lParam);
  virtual void OnDrawItem(HWND window, LPARAM lParam);
  // 31: keeps the offset in bounds, springing back from an overshoot.
  virtual void AfterScroll();
  // 32: asks the popup window to close.
  virtual void ClosePopup();
  // 33: whether a tap at the point is taken by a part of the row (and
  // handled there) rather than activating it; false here.
  virtual bool IsHotSpot(int x, int y);

  // Kills the motion timer and ends a spring.
  void StopScrolling();
  int ViewHeight() const { return rect.bottom - rect.top; }
  // Queues a repaint of the view's area.
  void Repaint();

  common::Skin* appearance;
  int selection = -1;
  // The selection is drawn highlighted only while the view has the focus.
  bool hasFocus = true;
  bool wrap = true;
  HWND window = nullptr;
  RECT rect{};
  // The current press has moved the list more than 3 pixels.
  bool dragging = false;
  POINT downPoint{};
  // offsetY 0 shows the first row at the top; negative values scroll down.
  int offsetX = 0;
  int offsetY = 0;
  int downOffsetX = 0;
  int downOffsetY = 0;
  int contentHeight = 0;
  std::vector<PenSample> samples;
  KineticScroller scroller;

 private:
  // A pen y above 65000 is a negative coordinate that lost its sign.
  static int PenY(int y) { return y > 65000 ? y - 65535 : y; }
  bool OutOfBounds() const;
  void StartSpring(double speedY);
  void DrawIndicator(HDC dc);
  bool IsSelectable(int index) { return index >= 0 && index < GetRowCount() && GetRow(index); }
  // The row's rectangle at the current offset.
  RECT RowRect(int index);

  // The current press was held and opened the context menu: its release
  // does not activate.
  bool pressHeld_ = false;
};

}  // namespace orlo
