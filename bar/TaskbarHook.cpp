#include "TaskbarHook.h"

#include "AppState.h"
#include "platform/WindowSubclass.h"

namespace orlo {

LRESULT CALLBACK TaskbarHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Every message goes on to the taskbar's own procedure; the close button
  // and the popup closing come with the task list and the popups.
  return CallWindowProcW(App().systemTaskbarProc, window, message, wParam, lParam);
}

void InstallTaskbarHook() {
  AppState& app = App();
  if (!app.systemTaskbar || app.systemTaskbarProc) return;
  app.systemTaskbarProc = platform::SetWindowProcedure(app.systemTaskbar, TaskbarHookProc);
  InvalidateRect(app.systemTaskbar, nullptr, TRUE);
}

void RemoveTaskbarHook() {
  AppState& app = App();
  if (!app.systemTaskbarProc) return;
  platform::SetWindowProcedure(app.systemTaskbar, app.systemTaskbarProc);
  app.systemTaskbarProc = nullptr;
}

}  // namespace orlo
