// orlo: the system taskbar's replacement window procedure. Every message
// ends in the taskbar's previous procedure; only a stylus-down on the close
// button that closed the foreground application is replaced by a move, so
// the taskbar does not act on that tap as well.
#include "bar/taskbar/TaskbarHook.h"

#include "bar/core/AppState.h"
#include "bar/core/GuardedProc.h"
#include "bar/core/ModalLoop.h"
#include "bar/popup/PopupHost.h"
#include "bar/tasks/TaskClose.h"
#include "bar/tasks/TaskList.h"
#include "bar/items/BarItems.h"
#include "bar/items/TaskPanel.h"
#include "common/settings/Settings.h"
#include "platform/TapAndHold.h"
#include "platform/WindowSubclass.h"

namespace orlo {

namespace {

LRESULT PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(App().systemTaskbarProc, window, message, wParam, lParam);
}

// The stylus point of a mouse message: both words unsigned.
POINT StylusPoint(LPARAM lParam) { return {LOWORD(lParam), HIWORD(lParam)}; }

// Whether this press, by the mode, asks for the foreground to be closed.
// Runs the tap-and-hold recogniser, which returns once the stylus is lifted
// or held.
bool PressClosesForeground(int mode, HWND taskbar, POINT point) {
  const platform::TapAndHoldRequest request{sizeof(request), taskbar, point, platform::kTapAndHoldReport};
  const bool held = RecognizeHold(request) == platform::kTapAndHoldHeld;
  return mode == kCloseButtonOnHold ? held : !held;
}

// Closes the foreground application by its program's rule. False when it
// has no title or its rule declines; the taskbar then handles the tap.
bool CloseForeground(HWND foreground) {
  if (!HasTaskTitle(foreground) || !CloseTaskWindow(foreground)) return false;
  if (TaskPanel* panel = CurrentTaskPanel()) RefreshTasks(panel->Tasks());
  return true;
}

LRESULT OnStylusDown(HWND window, WPARAM wParam, LPARAM lParam) {
  const int mode = common::GetSettings().GetCloseButton();
  const POINT point = StylusPoint(lParam);
  if ((mode != kCloseButtonOnHold && mode != kCloseButtonOnTap) || !IsInCloseButton(window, point))
    return PassOn(window, WM_LBUTTONDOWN, wParam, lParam);
  // A window with an OK button in its title keeps the taskbar's "ok".
  HWND foreground = GetForegroundWindow();
  if (!foreground || HasOkButton(foreground)) return PassOn(window, WM_LBUTTONDOWN, wParam, lParam);
  if (!PressClosesForeground(mode, window, point) || !CloseForeground(foreground))
    return PassOn(window, WM_LBUTTONDOWN, wParam, lParam);
  return PassOn(window, WM_MOUSEMOVE, 0, lParam);
}

}  // namespace

bool IsInCloseButton(HWND taskbar, POINT point) {
  RECT client{};
  if (!GetClientRect(taskbar, &client)) return false;
  return point.x >= client.right - client.bottom && point.y <= client.bottom;
}

LRESULT CALLBACK TaskbarHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      return OnStylusDown(window, wParam, lParam);
    case WM_WINDOWPOSCHANGED:
    case WM_SHOWWINDOW:
    case WM_PAINT:
      // Raised, moved, shown, hidden or repainted: the bar items stay with it.
      KeepBarItemsWithTaskbar();
      return PassOn(window, message, wParam, lParam);
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
    case WM_INITMENUPOPUP:
      // Working with the taskbar's own parts or menus closes orlo's popup.
      CloseOpenPopup();
      return PassOn(window, message, wParam, lParam);
    default:
      return PassOn(window, message, wParam, lParam);
  }
}

namespace {

// A shell that has not yet taken its first messages (one still booting)
// counts as hung, and the hook's installation, which asks it, gives up at
// once. It is then tried again every second for a minute.
constexpr UINT kHookRetryMs = 1000;
constexpr int kHookRetries = 60;
UINT_PTR g_retryTimer = 0;
int g_retriesLeft = 0;

bool TryInstall() {
  AppState& app = App();
  app.systemTaskbarProc = platform::SetWindowProcedure(app.systemTaskbar, GuardedProc<TaskbarHookProc>);
  if (!app.systemTaskbarProc) return false;
  InvalidateRect(app.systemTaskbar, nullptr, TRUE);
  return true;
}

void StopRetrying() {
  if (g_retryTimer) KillTimer(nullptr, g_retryTimer);
  g_retryTimer = 0;
}

void CALLBACK RetryInstall(HWND, UINT, UINT_PTR, DWORD) {
  AppState& app = App();
  if (app.systemTaskbarProc || !IsWindow(app.systemTaskbar) || TryInstall() || --g_retriesLeft <= 0) StopRetrying();
}

}  // namespace

void InstallTaskbarHook() {
  AppState& app = App();
  if (!app.systemTaskbar || app.systemTaskbarProc || g_retryTimer) return;
  if (TryInstall()) return;
  g_retriesLeft = kHookRetries;
  g_retryTimer = SetTimer(nullptr, 0, kHookRetryMs, RetryInstall);
}

void RemoveTaskbarHook() {
  StopRetrying();
  AppState& app = App();
  if (!app.systemTaskbarProc) return;
  platform::SetWindowProcedure(app.systemTaskbar, app.systemTaskbarProc);
  app.systemTaskbarProc = nullptr;
}

}  // namespace orlo
