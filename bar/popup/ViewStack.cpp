// orlo: a popup's stack of up to three list views.
#include "bar/popup/ViewStack.h"

#include <algorithm>

#include "bar/core/ModalLoop.h"
#include "platform/TapAndHold.h"
#include "platform/SystemWindows.h"

namespace orlo {

// Stacks up to three owned list views in one window and forwards input to the one with the focus.
// Children are put in first, then Attach splits the area between them and picks the first focus; a
// child replaced later needs another Attach to be laid out. The raw focus pointer and its index
// change together, and SetChild clears both before the focused child is destroyed, since the
// pointer would otherwise dangle. Keys, activation, pen moves and releases go through that
// pointer, while painting and timers walk the array.
void ViewStack::SetChild(Slot slot, std::unique_ptr<ScrollView> child) {
  if (focused_ == children_[slot].get()) {
    focused_ = nullptr;
    focusIndex_ = -1;
  }
  children_[slot] = std::move(child);
}

// The layout reads the inherited window and rect, so the base call comes first. The top child is
// served first, then the bottom, and the middle takes what remains.
void ViewStack::Attach(HWND window_, const RECT& rect_) {
  ScrollView::Attach(window_, rect_);
  int top = rect.top;
  int bottom = rect.bottom;
  if (ScrollView* child = children_[kTop].get()) {
    RECT area{rect.left, top, rect.right, std::min(top + static_cast<int>(child->GetPreferredSize().cy), bottom)};
    child->Attach(window, area);
    top = area.bottom;
  }
  if (ScrollView* child = children_[kBottom].get()) {
    // When both do not fit, the middle keeps up to half of what is left
    // (the bottom child then scrolls): a tall bottom child never takes it
    // all.
    const int left = bottom - top;
    const int middleWants = children_[kMiddle] ? static_cast<int>(children_[kMiddle]->GetPreferredSize().cy) : 0;
    const int middleKeeps = std::min(middleWants, left / 2);
    // With 260 left, a middle that wants 200 keeps 130, so a bottom child that wants 180 gets 130.
    // A middle that wants only 50 keeps 50, the bottom gets its 180 and the middle ends up with
    // 80.
    const int height = std::min(static_cast<int>(child->GetPreferredSize().cy), left - middleKeeps);
    RECT area{rect.left, bottom - std::max(height, 0), rect.right, bottom};
    child->Attach(window, area);
    bottom = area.top;
  }
  if (ScrollView* child = children_[kMiddle].get()) child->Attach(window, RECT{rect.left, top, rect.right, bottom});

  focused_ = nullptr;
  focusIndex_ = -1;
  int first = children_[kMiddle] ? kMiddle : (children_[kTop] ? kTop : kBottom);
  for (int i = 0; i < 3; ++i)
    if (children_[i]) children_[i]->hasFocus = (i == first);
  if (children_[first]) {
    focusIndex_ = first;
    focused_ = children_[first].get();
  }
}

void ViewStack::OnClosed() {
  for (auto& child : children_)
    if (child) child->OnClosed();
}

void ViewStack::Paint(HDC dc) {
  for (auto& child : children_) {
    if (!child || !RectVisible(dc, &child->rect)) continue;
    int saved = SaveDC(dc);
    // Clipping can only shrink, so without the restore below the next child's area would be cut
    // with this one's and nothing of it would show.
    IntersectClipRect(dc, child->rect.left, child->rect.top, child->rect.right, child->rect.bottom);
    child->Paint(dc);
    RestoreDC(dc, saved);
  }
}

SIZE ViewStack::GetPreferredSize() {
  SIZE size{0, 0};
  for (auto& child : children_) {
    if (!child) continue;
    SIZE part = child->GetPreferredSize();
    size.cx = std::max(size.cx, part.cx);
    // One extra pixel per child: heights 40, 100 and 60 ask for 203, and Attach leaves the surplus
    // to the middle, which gets 103.
    size.cy += part.cy + 1;
  }
  size.cx = std::min<LONG>(size.cx, GetSystemMetrics(SM_CXSCREEN));
  if (maxWidth > 0) size.cx = std::min<LONG>(size.cx, maxWidth);
  size.cy = std::min<LONG>(size.cy, GetSystemMetrics(SM_CYSCREEN) - platform::SystemTaskbarClientHeight());
  return size;
}

void ViewStack::OnTimer(UINT_PTR id) {
  for (auto& child : children_) {
    if (child && static_cast<UINT_PTR>(child->scroller.timerId) == id) {
      child->OnTimer(id);
      return;
    }
  }
}

void ViewStack::FocusChild(int index) {
  if (index < 0 || index > 2 || !children_[index]) return;
  if (focused_ && focused_ != children_[index].get()) {
    focused_->hasFocus = false;
    focused_->Repaint();
  }
  focusIndex_ = index;
  focused_ = children_[index].get();
  focused_->hasFocus = true;
  if (window) InvalidateRect(window, nullptr, FALSE);
}

bool ViewStack::OnPenDown(int x, int y) {
  POINT point{x, y};
  for (int i = 0; i < 3; ++i) {
    ScrollView* child = children_[i].get();
    if (!child || !PtInRect(&child->rect, point)) continue;
    // The focus moves before the child sees the pen, because moves and releases are sent to the
    // focused child without checking whose area they hit.
    if (child != focused_) FocusChild(i);
    return child->OnPenDown(x, y);
  }
  return false;
}

void ViewStack::OnPenUp(int x, int y) {
  if (focused_) focused_->OnPenUp(x, y);
}

void ViewStack::OnPenMove(int x, int y) {
  if (focused_) focused_->OnPenMove(x, y);
}

int ViewStack::GetRowCount() {
  return static_cast<int>(std::count_if(children_.begin(), children_.end(), [](auto& c) { return c != nullptr; }));
}

MenuEntry* ViewStack::GetRow(int) { return nullptr; }

bool ViewStack::OnLeft() { return focused_ && focused_->OnLeft(); }

bool ViewStack::OnRight() { return focused_ && focused_->OnRight(); }

int ViewStack::NextPresent(int step) const {
  for (int n = 1; n <= 3; ++n) {
    // Adding 3 before the second modulo keeps the index from going negative: from 0 going back, -1
    // becomes 2. The third try is the focused child itself, so a lone child wraps onto itself.
    int index = ((focusIndex_ + step * n) % 3 + 3) % 3;
    if (children_[index]) return index;
  }
  return -1;
}

bool ViewStack::OnDown() {
  if (!focused_) return false;
  if (focused_->OnDown()) return true;
  int next = NextPresent(+1);
  if (next < 0) return false;
  FocusChild(next);
  focused_->OnEnterForward();
  return true;
}

bool ViewStack::OnUp() {
  if (!focused_) return false;
  if (focused_->OnUp()) return true;
  int next = NextPresent(-1);
  if (next < 0) return false;
  FocusChild(next);
  focused_->OnEnterBackward();
  return true;
}

void ViewStack::Activate() {
  if (!focused_) return;
  ScrollView* child = focused_;
  RECT row = child->GetSelectedRowRect();
  platform::TapAndHoldRequest request{sizeof(request), window, {row.left, row.top}, platform::kTapAndHoldReport};
  if (RecognizeHold(request) == platform::kTapAndHoldHeld) {
    child->ShowContextMenu(row.left, row.top);
  } else {
    child->Activate();
    Repaint();
  }
}

void ViewStack::OnMeasureItem(HWND window_, LPARAM lParam) {
  if (focused_) focused_->OnMeasureItem(window_, lParam);
}

void ViewStack::OnDrawItem(HWND window_, LPARAM lParam) {
  if (focused_) focused_->OnDrawItem(window_, lParam);
}

}  // namespace orlo
