#include "SleepScreen.h"

#include "platform/DeviceScreen.h"
#include "platform/DeviceState.h"
#include "platform/Registry.h"

namespace devshell {

namespace {

// Sent to itself after a display change, when the taskbar and the input
// button have put themselves on top again.
constexpr UINT kMsgRaise = WM_APP + 1;

void RecordSleeping(bool sleeping) {
  platform::RegWriteDword(HKEY_LOCAL_MACHINE, platform::state::kDevicePower, platform::state::kSleeping,
                          sleeping ? 1 : 0);
}

}  // namespace

bool SleepScreen::RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = platform::state::kSleepScreenClass;
  return RegisterClassW(&wc) != 0;
}

bool SleepScreen::Create(HINSTANCE instance) {
  window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, platform::state::kSleepScreenClass, L"", WS_POPUP, 0, 0,
                            0, 0, nullptr, nullptr, instance, this);
  RecordSleeping(false);
  return window_ != nullptr;
}

bool SleepScreen::asleep() const { return window_ && IsWindowVisible(window_); }

void SleepScreen::CoverScreen() {
  SIZE screen = platform::ScreenSize();
  SetWindowPos(window_, HWND_TOPMOST, 0, 0, screen.cx, screen.cy, SWP_SHOWWINDOW);
}

void SleepScreen::Sleep() {
  if (!window_) return;
  RecordSleeping(true);  // before the window shows: whoever sees it finds the state
  CoverScreen();
  SetForegroundWindow(window_);
}

void SleepScreen::Wake() {
  if (!window_) return;
  RecordSleeping(false);
  ShowWindow(window_, SW_HIDE);
}

LRESULT CALLBACK SleepScreen::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<SleepScreen*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = window;
  }
  auto* self = reinterpret_cast<SleepScreen*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return self ? self->Handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT SleepScreen::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      // The tap that wakes the device is not passed on to what lies beneath.
      Wake();
      return 0;
    case WM_DISPLAYCHANGE:
      if (asleep()) PostMessageW(window_, kMsgRaise, 0, 0);
      return 0;
    case kMsgRaise:
      if (asleep()) CoverScreen();
      return 0;
    case WM_CLOSE:
      return 0;  // only a tap wakes the device
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace devshell
