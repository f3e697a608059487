// orlo: the action executor (see ActionExecutor.h).
#include "bar/commands/ActionExecutor.h"

#include "common/BarMessages.h"
#include "platform/OtherWindow.h"
#include "platform/PowerRequests.h"
#include "platform/SystemWindows.h"
#include "platform/ShellRun.h"

namespace orlo {

namespace {

void PostToBar(UINT message) {
  if (HWND bar = FindWindowW(kBarWindowClass, nullptr)) platform::PostMessageAnywhere(bar, message, 0, 0);
}

// A press and a release at the point of the system taskbar's client area,
// as the stylus gives them.
void TapSystemTaskbar(HWND taskbar, POINT point) {
  platform::PostMessageAnywhere(taskbar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
  platform::PostMessageAnywhere(taskbar, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

// The taskbar's close button is the square at its right end.
void TapTaskbarCloseButton() {
  HWND taskbar = platform::FindSystemTaskbar();
  if (!taskbar) return;
  RECT client{};
  GetClientRect(taskbar, &client);
  TapSystemTaskbar(taskbar, {client.right - client.bottom / 2, client.bottom / 2});
}

void RunFile(const std::optional<std::wstring>& file) {
  // The device's programs choose how they show themselves (show state 0).
  if (file) platform::ShellRun(*file);
}

}  // namespace

void BringTodayForward() {
  if (HWND today = platform::FindTodayWindow()) platform::ActivateWindow(today);
}

void RunAction(int kind, const std::optional<std::wstring>& parameter) {
  switch (kind) {
    case kActionToday:
      BringTodayForward();
      break;
    case kActionStartMenu:
      PostToBar(BARMSG_START_MENU);
      break;
    case kActionSystemStartMenu:
      if (HWND taskbar = platform::FindSystemTaskbar()) TapSystemTaskbar(taskbar, {1, 1});
      break;
    case kActionTabbedPanel:
      PostToBar(BARMSG_TABBED_PANEL);
      break;
    case kActionTaskManager:
      PostToBar(BARMSG_TASK_MANAGER);
      break;
    case kActionCloseForeground:
      PostToBar(BARMSG_CLOSE_FOREGROUND);
      break;
    case kActionSuspend:
      platform::RequestPowerState(nullptr, platform::kPowerStateSuspend, platform::kPowerForce);
      break;
    case kActionPowerOff:
      platform::RequestPowerState(nullptr, platform::kPowerStateOff, platform::kPowerForce);
      break;
    case kActionRunFile:
      RunFile(parameter);
      break;
    case kActionTaskbarClose:
      TapTaskbarCloseButton();
      break;
    default:
      break;
  }
}

}  // namespace orlo
