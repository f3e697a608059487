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

// Whether the popup is placed shown: it is on the screen while that is so
// and the taskbar is.
constexpr wchar_t kPlacedShown[] = L"OrloTaskbarItemShown";

void SetPlacedShown(HWND window, bool shown) {
  if (shown) SetPropW(window, kPlacedShown, reinterpret_cast<HANDLE>(1));
  else RemovePropW(window, kPlacedShown);
}

bool PlacedShown(HWND window) { return GetPropW(window, kPlacedShown) != nullptr; }

// Whether the window lies above the taskbar in the z-order.
bool Above(HWND window, HWND taskbar) {
  for (HWND w = GetWindow(taskbar, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
    if (w == window) return true;
  return false;
}

bool IsTaskbarItem(HWND window, HWND taskbar) {
  return GetWindow(window, GW_OWNER) == taskbar && GetPropW(window, kPlacedShown) != nullptr;
}

// Whether a visible window other than the taskbar's items lies above the
// taskbar and over it (the sleeping device's screen, a full-screen grid):
// the items then belong beneath that window, right above the taskbar.
bool CoveredAbove(HWND taskbar) {
  RECT bar{};
  GetWindowRect(taskbar, &bar);
  for (HWND w = GetWindow(taskbar, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
    RECT r{}, overlap{};
    if (IsWindowVisible(w) && !IsTaskbarItem(w, taskbar) && GetWindowRect(w, &r) && IntersectRect(&overlap, &r, &bar))
      return true;
  }
  return false;
}

// Whether the popup was last shown on top of every window (see Show).
constexpr wchar_t kOnTop[] = L"OrloTaskbarItemOnTop";

// Shows the popup above the taskbar, as a child would lie. The display
// stacks a window of one program over another program's only when it comes
// to the top of the order, so the popup is shown anew at the top, unless a
// window covers the taskbar: then it goes right above the taskbar, beneath
// that window, and comes to the top once the cover is gone.
void Show(HWND window, HWND taskbar) {
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW;
  const bool wasVisible = IsWindowVisible(window);
  if (CoveredAbove(taskbar)) {
    RemovePropW(window, kOnTop);
    HWND over = GetWindow(taskbar, GW_HWNDPREV);
    SetWindowPos(window, over ? over : HWND_TOPMOST, 0, 0, 0, 0, flags);
  } else {
    SetPropW(window, kOnTop, reinterpret_cast<HANDLE>(1));
    if (wasVisible)
      SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, flags);
  }
  PaintAgainShortly(window);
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
    // Shown above the taskbar and the items made before it, where a new
    // child would lie above its older siblings; not while the taskbar is
    // hidden.
    SetPlacedShown(window.get(), true);
    if (IsWindowVisible(taskbar)) Show(window.get(), taskbar);
  }
  return window;
}

void PlaceTaskbarItemWindow(HWND window, const RECT& rect, bool show) {
  HWND taskbar = GetParent(window);
  const bool child = IsChildWindow(window);
  const RECT at = taskbar ? PlacementRect(taskbar, rect, child) : rect;
  if (!child) SetPlacedShown(window, show);
  // A popup over a hidden taskbar waits for the taskbar to be shown again.
  const bool visible = show && (child || !taskbar || IsWindowVisible(taskbar));
  SetWindowPos(window, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
               SWP_NOZORDER | SWP_NOACTIVATE | (visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void KeepWithTaskbar(HWND window) {
  HWND taskbar = GetParent(window);
  if (!window || !taskbar || IsChildWindow(window)) return;
  const bool wanted = PlacedShown(window) && IsWindowVisible(taskbar);
  if (!wanted) {
    if (IsWindowVisible(window))
      SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    return;
  }
  if (IsWindowVisible(window) && Above(window, taskbar) && (GetPropW(window, kOnTop) || CoveredAbove(taskbar))) return;
  Show(window, taskbar);
}

}  // namespace platform
