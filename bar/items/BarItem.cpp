/*
 * Runs a window laid over the system taskbar on behalf of a C++ object. Create passes the object
 * as the creation parameter, BarItemWindowProc stores it in the window's user data, and from then
 * on messages go through the virtual WindowMessage to the operations a derived item overrides.
 * Painting is put together in an off-screen bitmap and copied in one step. The destructor cuts the
 * link before it destroys the window, so no message reaches a half-destroyed object.
 */
#include "bar/items/BarItem.h"

#include "bar/core/GuardedProc.h"
#include "bar/popup/CloseMark.h"
#include "bar/popup/PopupHost.h"
#include "common/appearance/Skin.h"
#include "platform/Handles.h"
#include "platform/TaskbarItemWindow.h"
#include "platform/SystemWindows.h"
#include "platform/MessagePoint.h"

namespace orlo {

namespace {

bool g_classRegistered = false;

// A failed registration is not remembered, so the next Create tries again. The null brush leaves
// nothing for an erase to paint; Paint covers the whole client area itself.
bool RegisterItemClass(HINSTANCE instance) {
  if (g_classRegistered) return true;
  WNDCLASSW wc{};
  wc.lpfnWndProc = GuardedProc<BarItemWindowProc>;
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  wc.lpszClassName = kBarItemWindowClass;
  g_classRegistered = RegisterClassW(&wc) != 0;
  return g_classRegistered;
}

BarItem* ItemOf(HWND window) { return reinterpret_cast<BarItem*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

}  // namespace

BarItem::~BarItem() {
  if (!window_) return;
  HWND parent = GetParent(window_.get());
  // The derived part is already gone here, so messages sent during destruction must not find the
  // item; with the pointer cleared, BarItemWindowProc answers them with 0.
  SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
  window_.reset();
  if (parent) InvalidateRect(parent, nullptr, TRUE);
}

void BarItem::AttachSkin(common::Skin* skin) { skin_ = skin; }

// The unnamed show flag is ignored here, and rect is kept even when creation fails. Messages sent
// while the window is being made reach the item before window_ is set.
bool BarItem::Create(HINSTANCE instance, bool, const RECT& rect) {
  rect_ = rect;
  if (!RegisterItemClass(instance)) return false;
  HWND taskbar = platform::FindSystemTaskbar();
  if (!taskbar) return false;
  window_ = platform::CreateTaskbarItemWindow(taskbar, kBarItemWindowClass, rect, instance, this);
  return static_cast<bool>(window_);
}

// With the child at (100, 4) in a parent of 480 by 36 the result is (-100, -4, 380, 32), so a
// background painted to it lines up with the rest of the bar. Empty without a parent.
RECT ParentAreaInChild(HWND child) {
  RECT area{};
  HWND parent = GetParent(child);
  if (!parent) return area;
  GetClientRect(parent, &area);
  RECT placed{};
  GetWindowRect(child, &placed);
  POINT origin{placed.left, placed.top};
  ScreenToClient(parent, &origin);
  OffsetRect(&area, -origin.x, -origin.y);
  return area;
}

void BarItem::Paint(HDC dc, const RECT& client) {
  platform::UniqueMemoryDc memory(CreateCompatibleDC(dc));
  if (!memory) return;
  platform::UniqueBitmap buffer(CreateCompatibleBitmap(dc, client.right - client.left, client.bottom - client.top));
  if (!buffer) return;
  // Declared last so that it ends first: GDI does not delete a bitmap that is still selected into
  // a DC.
  platform::SelectScope selected(memory.get(), buffer.get());
  if (skin_) skin_->PaintBackground(memory.get(), ParentAreaInChild(window_.get()));
  DrawContent(memory.get(), client);
  BitBlt(dc, 0, 0, client.right - client.left, client.bottom - client.top, memory.get(), 0, 0, SRCCOPY);
}

void BarItem::FillBackground(HDC dc, const RECT& rect) {
  if (skin_) FillRect(dc, &rect, skin_->MenuBackgroundBrush());
}

LRESULT BarItem::WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      RECT client{};
      GetClientRect(window, &client);
      platform::PaintScope paint(window);
      Paint(paint.dc(), client);
      return 0;
    }
    case WM_COMMAND:
      Command(window, wParam, lParam);
      return 1;
    case WM_TIMER:
      Timer(window, wParam, lParam);
      return 1;
    case WM_MOUSEMOVE:
      StylusMove(window, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      StylusDown(window, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      StylusUp(window, wParam, lParam);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void BarItem::Command(HWND, WPARAM, LPARAM) {}
void BarItem::Timer(HWND, UINT_PTR, LPARAM) {}
void BarItem::StylusUp(HWND, WPARAM, LPARAM) {}
void BarItem::StylusMove(HWND, WPARAM, LPARAM) {}

void BarItem::StylusDown(HWND window, WPARAM, LPARAM lParam) {
  GetPopupHost();
  // A press that closed a popup is used up by that and makes no tap.
  if (CloseOpenPopup()) return;
  const POINT point = platform::PointOf(lParam);
  Tap(window, point.x, point.y);
}

void BarItem::Move(const RECT& rect, bool show) {
  rect_ = rect;
  if (!window_) return;
  platform::PlaceTaskbarItemWindow(window_.get(), rect, show);
  InvalidateRect(window_.get(), nullptr, FALSE);
}

bool BarItem::TapAt(POINT point) {
  if (!PtInRect(&rect_, point)) return false;
  // Posted, so the item handles it later, and as a press at client point (1, 1), not at the point
  // given.
  PostMessageW(window_.get(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
  return true;
}

void BarItem::DrawCross(HDC dc, const RECT& rect) {
  if (skin_) DrawCloseMark(dc, rect, skin_->MenuTextColor());
}

LRESULT CALLBACK BarItemWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The item comes with the creation record. The desktop's window manager
  // sends WM_NCCREATE first, and creation fails unless it is answered, so
  // the item is taken from there as well.
  if (message == WM_NCCREATE || message == WM_CREATE) {
    auto* item = static_cast<BarItem*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    // Answering WM_NCCREATE with 0 makes the creation fail, so no window comes up without its
    // item.
    if (!item) return 0;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(item));
  }
  BarItem* item = ItemOf(window);
  if (!item) return 0;
  return item->WindowMessage(window, message, wParam, lParam);
}

}  // namespace orlo
