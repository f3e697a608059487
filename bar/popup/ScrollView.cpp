// orlo: the scrollable list view every popup shows.
#include "bar/popup/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bar/core/MenuFont.h"
#include "bar/core/ModalLoop.h"
#include "bar/popup/PopupHost.h"
#include "common/settings/Settings.h"
#include "common/appearance/Skin.h"
#include "platform/TapAndHold.h"

namespace orlo {

namespace {

// A press that moves the list further than this is a drag, not a tap.
constexpr int kDragThreshold = 3;

// Overshoots beyond this spring back in about 400 ms; smaller ones at a
// fixed speed; the smallest snap.
constexpr int kProportionalSpringBeyond = 30;
// An overshoot of 5 pixels or less at the top is set to 0 at once, without a timer.
constexpr int kSnapWithin = 5;
constexpr double kSpringRate = 0.0025;    // of the overshoot, per ms
// An overshoot of 20 pixels is back in about 67 ms.
constexpr double kFixedSpringSpeed = 0.3; // pixels per ms

// The brushes, pens and colours one paint draws with.
struct RowLook {
  HBRUSH selectionBrush;
  COLORREF text;
  COLORREF selectedText;
  HPEN textPen;
  HPEN selectedTextPen;
  HPEN indicatorPen;
};

// The caller deletes none of these handles: they are system and stock objects, or come from the
// skin.
RowLook LookOf(common::Skin* skin) {
  if (!skin) {
    // A view without a skin still shows its rows legibly.
    return {GetSysColorBrush(COLOR_HIGHLIGHT), GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_HIGHLIGHTTEXT),
            static_cast<HPEN>(GetStockObject(BLACK_PEN)), static_cast<HPEN>(GetStockObject(WHITE_PEN)),
            static_cast<HPEN>(GetStockObject(BLACK_PEN))};
  }
  return {skin->MenuSelectedBackgroundBrush(), skin->MenuTextColor(), skin->MenuSelectedTextColor(),
          skin->MenuTextPen(),                 skin->SelectedTextPen(), skin->SeparatorPen()};
}

int TapTime() { return common::GetSettings().tapTime; }

}  // namespace

// StopScrolling calls no virtual method, so it does not need the subclass's rows, which are
// already gone here.
ScrollView::~ScrollView() { StopScrolling(); }

void ScrollView::Attach(HWND window_, const RECT& rect_) {
  window = window_;
  rect = rect_;
  selection = 0;
  dragging = false;
  // Set before any motion starts, because OnTimer ignores every id but this one.
  scroller.timerId = GetTimerId();
}

void ScrollView::OnClosed() { StopScrolling(); }

void ScrollView::StopScrolling() {
  scroller.StopTimer(window);
  // With the flag cleared, the next AfterScroll judges the offset afresh instead of treating it as
  // a spring under way.
  scroller.springing = false;
}

void ScrollView::Repaint() {
  if (window) InvalidateRect(window, &rect, FALSE);
}

void ScrollView::Paint(HDC dc) {
  int count = GetRowCount();
  if (count <= 0) return;
  RowLook look = LookOf(GetAppearance());
  // Restored at the end, so the font, pens and colours selected here do not stay in the caller's
  // DC.
  int saved = SaveDC(dc);
  SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  SetBkMode(dc, TRANSPARENT);
  if (HFONT font = MenuFont()) SelectObject(dc, font);
  SelectObject(dc, look.textPen);

  // Counted from the top of the view, not of the window; rect.top is added for each row below.
  int y = offsetY;
  for (int i = 0; i < count; ++i) {
    MenuEntry* entry = GetRow(i);
    if (!entry) break;
    int h = entry->height;
    // Rows wholly above the view are not drawn, but their heights still count towards the place of
    // the next ones.
    if (y + h < 0) {
      y += h;
      continue;
    }
    RECT row{rect.left, rect.top + y, rect.right, rect.top + y + h};
    // Rows come in order from top to bottom, so the first one below the view ends the loop.
    if (row.top >= rect.bottom) break;
    if (i == selection && hasFocus) {
      FillRect(dc, &row, look.selectionBrush);
      SetTextColor(dc, look.selectedText);
      SelectObject(dc, look.selectedTextPen);
    } else {
      SetTextColor(dc, look.text);
      SelectObject(dc, look.textPen);
    }
    DrawRow(dc, *entry, row);
    y += h;
  }
  if (contentHeight > ViewHeight()) {
    SelectObject(dc, look.indicatorPen);
    DrawIndicator(dc);
  }
  RestoreDC(dc, saved);
}

// A line along the right edge and a thumb whose place and length show the
// part of the list in sight.
void ScrollView::DrawIndicator(HDC dc) {
  int viewHeight = ViewHeight();
  // Paint calls this only when the content is higher than the view, so the divisor is not 0. A
  // view of 200, content of 800 and offset of -300 give a ratio of 0.25, a thumb 75 pixels down
  // and 50 high.
  float ratio = static_cast<float>(viewHeight) / static_cast<float>(contentHeight);
  int thumbTop = rect.top + static_cast<int>(-offsetY * static_cast<double>(ratio));
  int thumbHeight = static_cast<int>(viewHeight * static_cast<double>(ratio));
  MoveToEx(dc, rect.right - 3, rect.top, nullptr);
  LineTo(dc, rect.right - 3, rect.bottom);
  RECT thumb{rect.right - 2, thumbTop, rect.right, thumbTop + thumbHeight};
  FillRect(dc, &thumb, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  MoveToEx(dc, thumb.left, thumb.top, nullptr);
  LineTo(dc, thumb.right, thumb.top);
  MoveToEx(dc, thumb.left, thumb.bottom - 1, nullptr);
  LineTo(dc, thumb.right, thumb.bottom - 1);
}

LRESULT ScrollView::HandleMessage(HWND window_, UINT message, WPARAM wParam, LPARAM lParam) {
  // The cast to short keeps the sign: while the pen is captured, a point left of or above the
  // window has negative coordinates.
  int x = static_cast<short>(LOWORD(lParam));
  int y = static_cast<short>(HIWORD(lParam));
  switch (message) {
    case WM_MOUSEMOVE:
      // Only a move of the pressed stylus scrolls; a mouse pointer passing
      // over the popup is not a press.
      if (wParam & MK_LBUTTON) OnPenMove(x, y);
      return 1;
    case WM_LBUTTONDOWN:
      OnPenDown(x, y);
      return 1;
    case WM_LBUTTONUP:
      OnPenUp(x, y);
      return 1;
    case WM_TIMER:
      OnTimer(wParam);
      return 1;
    case WM_DRAWITEM:
      OnDrawItem(window_, lParam);
      return 1;
    case WM_MEASUREITEM:
      OnMeasureItem(window_, lParam);
      return 1;
    default:
      // With 0 the popup's window procedure passes the message on to DefWindowProc.
      return 0;
  }
}

SIZE ScrollView::GetPreferredSize() {
  int width = 0;
  int height = 0;
  for (int i = 0, count = GetRowCount(); i < count; ++i) {
    MenuEntry* entry = GetRow(i);
    if (!entry) break;
    width = std::max(width, entry->width);
    height += entry->height;
  }
  // A widest row of 150 gives 153, and 155 with the 2 added below; an empty list asks for 102 by
  // 12.
  width = std::max(width + 3, 100);
  if (height == 0) height = 10;
  return {width + 2, height + 2};
}

LRESULT ScrollView::KeyDown(HWND, WPARAM wParam, LPARAM) {
  switch (wParam) {
    case VK_LEFT:
      // The answer of the move is dropped: the key counts as handled even when the selection could
      // not move.
      OnLeft();
      return 1;
    case VK_UP:
      OnUp();
      return 1;
    case VK_RIGHT:
      OnRight();
      return 1;
    case VK_DOWN:
      OnDown();
      return 1;
    case VK_RETURN:
      Activate();
      return 1;
    default:
      return 0;
  }
}

common::Skin* ScrollView::GetAppearance() { return appearance; }

void ScrollView::OnTimer(UINT_PTR id) {
  // A WM_TIMER already queued when the timer was killed still arrives; the Running test drops it.
  if (id != static_cast<UINT_PTR>(scroller.timerId) || !scroller.Running()) return;
  if (!scroller.Advance(MotionNow())) return;  // a slow spring gathers time
  // A flick ends at the first step that comes to less than a whole pixel, for example a speed of
  // 0.05 over 16 ms.
  if (std::abs(scroller.stepY) > 0) {
    offsetY += scroller.stepY;
  } else {
    scroller.StopTimer(window);
  }
  // Runs after each step: it turns a flick that left the bounds into a spring, and ends a spring
  // that reached its bound.
  AfterScroll();
  Repaint();
}

bool ScrollView::OnPenDown(int x, int y) {
  // Motion stops first, so the hit test and the saved offset both use the place where the pen
  // caught the list.
  StopScrolling();
  samples.clear();
  samples.push_back({MotionNow(), x, y});
  selection = HitTest(x, y);
  // The offset and point of the press are the base for OnPenMove and OnPenUp, which work from them
  // rather than adding up single moves.
  downOffsetX = offsetX;
  downOffsetY = offsetY;
  downPoint = {x, y};
  dragging = false;
  pressHeld_ = false;
  Repaint();

  platform::TapAndHoldRequest request{sizeof(request), window, {x, y}, platform::kTapAndHoldReport};
  if (RecognizeHold(request) == platform::kTapAndHoldHeld) {
    // A held press takes no capture, and the flag keeps its release from activating the row as
    // well.
    pressHeld_ = true;
    ShowContextMenu(x, y);
  } else {
    // The capture brings the release here even when the pen is lifted outside the popup.
    SetCapture(window);
  }
  return selection >= 0;
}

void ScrollView::OnPenMove(int x, int y) {
  y = PenY(y);
  // A list that fits its view never becomes a drag, so such a press stays a tap.
  if (contentHeight <= ViewHeight()) return;
  offsetX = 0;
  // Pressed at y 100 with offset -40 and now at 70, the offset is -70. It is not clamped: the list
  // may be pulled past its ends until the pen is lifted.
  offsetY = downOffsetY - downPoint.y + y;
  samples.push_back({MotionNow(), x, y});
  // Once set, this stays until the release, so moving back to the start does not make the press a
  // tap again.
  if (std::abs(downOffsetY - offsetY) > kDragThreshold) dragging = true;
  Repaint();
}

void ScrollView::OnPenUp(int x, int y) {
  if (window && GetCapture() == window) ReleaseCapture();
  y = PenY(y);
  if (!dragging) {
    // A tap that caught the list in mid-spring puts it back in bounds.
    if (OutOfBounds()) AfterScroll();
    // The first sample is the one OnPenDown stored. With a tapTime of 50, a press of 50 ms does
    // not activate, one of 51 does.
    bool longEnough = !samples.empty() && static_cast<int>(MotionNow() - samples.front().tick) > TapTime();
    // The release must be on the row that was pressed, so sliding off it cancels the tap.
    if (!pressHeld_ && selection >= 0 && HitTest(x, y) == selection && !IsHotSpot(x, y) && longEnough) Activate();
  } else {
    offsetY = downOffsetY - downPoint.y + y;
    // Without a flick no timer runs, so an overshoot must be handled here; with one, OnTimer calls
    // AfterScroll after each step.
    if (!scroller.StartFlick(window, samples)) AfterScroll();
  }
  dragging = false;
  pressHeld_ = false;
  Repaint();
}

void ScrollView::DrawRow(HDC dc, MenuEntry& entry, const RECT& row) {
  if (HICON icon = entry.GetDrawingIcon()) DrawIconEx(dc, row.left + 4, row.top + 1, icon, 0, 0, 0, nullptr, DI_NORMAL);
  if (entry.Test()) DrawRowMark(dc, row);
  // The text starts past a square of the row's height plus 6: in a row 18 high at left 0, at x =
  // 24.
  RECT text{row.left + (row.bottom - row.top) + 6, row.top, row.right, row.bottom};
  const std::wstring& label = entry.GetText();
  DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &text, DT_VCENTER | DT_SINGLELINE);
}

void ScrollView::DrawRowMark(HDC, const RECT&) {}

bool ScrollView::OnLeft() { return SelectPrevious(); }
bool ScrollView::OnRight() { return SelectNext(); }
bool ScrollView::OnDown() { return SelectNext(); }
bool ScrollView::OnUp() { return SelectPrevious(); }

bool ScrollView::SelectNext() {
  int count = GetRowCount();
  bool moved = false;
  if (count > 0 && selection < count - 1) {
    // From -1, left by a press beside the rows, the selection goes to row 0.
    selection = std::max(selection + 1, 0);
    RECT row = RowRect(selection);
    // Scrolls by just the hidden part: a row ending at 210 in a view ending at 200 moves the list
    // up by 10.
    if (row.bottom > rect.bottom) offsetY -= row.bottom - rect.bottom;
    moved = true;
  } else if (count > 0 && wrap) {
    selection = 0;
    offsetY = 0;
    moved = true;
  }
  Repaint();
  return moved;
}

bool ScrollView::SelectPrevious() {
  int count = GetRowCount();
  bool moved = false;
  if (count > 0 && selection > 0) {
    // The upper limit brings a selection beyond the end of a list that became shorter back to the
    // last row.
    selection = std::min(selection - 1, count - 1);
    RECT row = RowRect(selection);
    // Scrolls only when the row is wholly above the view: one 20 high at -20 to 0 comes to 0 to
    // 20.
    if (row.bottom - rect.top < 1) offsetY += row.bottom - row.top;
    moved = true;
  } else if (count > 0 && wrap) {
    // The last row comes into sight at the bottom of the view.
    selection = count - 1;
    // A view of 200 and content of 500 give -300; a list shorter than the view stays at 0.
    offsetY = std::min(0, ViewHeight() - contentHeight);
    moved = true;
  }
  Repaint();
  return moved;
}

int ScrollView::GetTimerId() { return 200; }

// Adds up the heights before the row, since rows may differ in height. The result may lie outside
// the view; a missing row gives an empty rectangle.
RECT ScrollView::RowRect(int index) {
  int y = rect.top + offsetY;
  for (int i = 0; i < index; ++i) {
    MenuEntry* entry = GetRow(i);
    if (!entry) return {};
    y += entry->height;
  }
  MenuEntry* entry = GetRow(index);
  if (!entry) return {};
  return {rect.left, y, rect.right, y + entry->height};
}

int ScrollView::HitTest(int x, int y) {
  if (x < rect.left || x >= rect.right) return -1;
  int top = rect.top + offsetY;
  for (int i = 0, count = GetRowCount(); i < count; ++i) {
    MenuEntry* entry = GetRow(i);
    if (!entry) break;
    // The point is above the first row, as when the list is pulled down past its top.
    if (top > y) break;
    // The bottom edge belongs to the next row. With rows 20 high, offset -30 and rect.top 0, y =
    // 15 falls in row 2, which spans 10 to 30.
    if (y < top + entry->height) return i;
    top += entry->height;
  }
  return -1;
}

void ScrollView::ShowContextMenu(int, int) {}
void ScrollView::OnEnterForward() {}
void ScrollView::OnEnterBackward() {}

RECT ScrollView::GetSelectedRowRect() {
  if (!IsSelectable(selection)) return {};
  return RowRect(selection);
}

void ScrollView::OnMeasureItem(HWND, LPARAM) {}
void ScrollView::OnDrawItem(HWND, LPARAM) {}

bool ScrollView::OutOfBounds() const {
  // Offset 0 is in bounds even when the content is shorter than the view; without that exception a
  // short list would count as overshooting.
  return offsetY > 0 || (offsetY < 0 && offsetY + contentHeight < ViewHeight());
}

void ScrollView::StartSpring(double speedY) { scroller.StartSpring(window, speedY); }

void ScrollView::AfterScroll() {
  int viewHeight = ViewHeight();
  if (!scroller.springing) {
    // A list shorter than its view belongs at offset 0, so it takes this branch whichever way it
    // was moved.
    if (offsetY > 0 || viewHeight > contentHeight) {
      scroller.StopTimer(window);
      int d = std::abs(offsetY);
      // An offset of 100 springs at -0.25 pixels per ms, one of 20 at -0.3, and one of 4 goes
      // straight to 0.
      if (d > kProportionalSpringBeyond)
        StartSpring(-offsetY * kSpringRate);
      else if (d > kSnapWithin)
        StartSpring(-kFixedSpringSpeed);
      else
        offsetY = 0;
    } else if (offsetY + contentHeight < viewHeight) {
      scroller.StopTimer(window);
      // The gap below the last row sets the speed: view 200, content 500 and offset -340 leave 40
      // pixels, so 0.1 pixels per ms downwards.
      StartSpring((viewHeight - offsetY - contentHeight) * kSpringRate);
    }
    return;
  }
  // A spring runs at constant speed until it reaches its bound.
  if (offsetY <= 0 && scroller.velocityY < 0) {
    // A step can carry the list past its bound, so the offset is set to the exact bound before the
    // motion stops.
    offsetY = 0;
    StopScrolling();
  } else if (scroller.velocityY > 0) {
    if (viewHeight > contentHeight && offsetY > 0) {
      offsetY = 0;
      StopScrolling();
    } else if (offsetY + contentHeight > viewHeight) {
      // The lowest offset allowed, as in SelectPrevious; a list that just fills the view or is
      // shorter gets 0.
      offsetY = std::min(viewHeight - contentHeight, 0);
      StopScrolling();
    }
  }
}

void ScrollView::ClosePopup() {
  // SendMessage returns only after the popup has handled the message, so callers must expect the
  // window to be gone and OnClosed to have run.
  if (window) SendMessageW(window, kPopupCloseMessage, 0, 0);
}

bool ScrollView::IsHotSpot(int, int) { return false; }

}  // namespace orlo
