#include "TaskbarItemWindow.h"

#include "FirstPicture.h"

namespace platform {

namespace {

bool OwnProcess(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId();
}

bool IsChildWindow(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0; }

// rect moved from the taskbar's client coordinates to those the window is
// placed in: the taskbar's own for a child, the screen's for a popup.
RECT PlacementRect(HWND taskbar, const RECT& rect, bool child) {
  RECT placed = rect;
  if (!child) MapWindowPoints(taskbar, nullptr, reinterpret_cast<POINT*>(&placed), 2);
  return placed;
}

}  // namespace

UniqueWindow CreateTaskbarItemWindow(HWND taskbar, const wchar_t* className, const RECT& rect, HINSTANCE instance,
                                     void* param) {
  if (!taskbar) return {};
  const bool child = OwnProcess(taskbar);
  const RECT at = PlacementRect(taskbar, rect, child);
  // A popup made visible by CreateWindowExW is activated, whatever its
  // extended style says, and would take the foreground from the user's
  // program; it is made hidden and shown without activation instead.
  const DWORD style = child ? WS_CHILD | WS_VISIBLE : WS_POPUP;
  const DWORD exStyle = child ? 0 : WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
  UniqueWindow window(CreateWindowExW(exStyle, className, nullptr, style, at.left, at.top, at.right - at.left,
                                     at.bottom - at.top, taskbar, nullptr, instance, param));
  if (window && !child) {
    // Shown at the top of the topmost windows, where a new child would lie
    // above its older siblings.
    SetWindowPos(window.get(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    PaintAgainShortly(window.get());
  }
  return window;
}

void PlaceTaskbarItemWindow(HWND window, const RECT& rect, bool show) {
  HWND taskbar = GetParent(window);
  const RECT at = taskbar ? PlacementRect(taskbar, rect, IsChildWindow(window)) : rect;
  SetWindowPos(window, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
               SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

}  // namespace platform
