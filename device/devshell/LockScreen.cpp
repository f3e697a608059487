/*
 * Covers the whole screen with a topmost window while the device is locked, and records that state
 * in the registry. A low-level keyboard hook posts the lock message to the control window given to
 * Create; Lock and Unlock show and hide the window. Unlocking by touch takes two steps held in
 * offering_: a first tap offers the button, a second one on it calls Unlock. The class must be
 * registered before Create, and the thread that calls Create must run a message loop, since the
 * hook is called through it.
 */
#include "LockScreen.h"

#include "platform/DeviceScreen.h"
#include "platform/DeviceState.h"
#include "platform/Handles.h"
#include "platform/Registry.h"

namespace devshell {

namespace {

constexpr DWORD kLockKey = 0x85;
constexpr COLORREF kLockColour = RGB(16, 32, 64);
// The control window the key hook asks to lock (the hook runs on the shell's
// thread, between messages).
HWND g_control = nullptr;

void RecordLocked(bool locked) {
  platform::RegWriteDword(HKEY_LOCAL_MACHINE, platform::state::kDevicePower, platform::state::kLocked, locked ? 1 : 0);
}

}  // namespace

bool LockScreen::RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = platform::state::kLockScreenClass;
  return RegisterClassW(&wc) != 0;
}

// The window starts hidden and without a size; Lock gives it the screen's. Recording "not locked"
// here clears a value left by a run that ended while locked.
bool LockScreen::Create(HINSTANCE instance, HWND control) {
  g_control = control;
  window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, platform::state::kLockScreenClass, L"", WS_POPUP, 0, 0, 0,
                            0, nullptr, nullptr, instance, this);
  RecordLocked(false);
  hook_ = SetWindowsHookExW(WH_KEYBOARD_LL, KeyHook, instance, 0);
  return window_ != nullptr;
}

LockScreen::~LockScreen() {
  if (hook_) UnhookWindowsHookEx(hook_);
}

// Posts instead of locking here, because the system holds up keyboard input until a low-level hook
// returns. The key still goes on to the next hook.
LRESULT CALLBACK LockScreen::KeyHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == WM_KEYDOWN && g_control &&
      reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode == kLockKey)
    PostMessageW(g_control, platform::state::kMsgLock, 0, 0);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The window's visibility is the state itself; the registry value is only a copy of it.
bool LockScreen::locked() const { return window_ && IsWindowVisible(window_); }

void LockScreen::Lock() {
  if (!window_ || locked()) return;
  RecordLocked(true);
  // Unlock leaves offering_ set. Without this reset the next lock would open with the button
  // showing, and a single tap could unlock.
  offering_ = false;
  const SIZE screen = platform::ScreenSize();
  SetWindowPos(window_, HWND_TOPMOST, 0, 0, screen.cx, screen.cy, SWP_SHOWWINDOW);
  SetForegroundWindow(window_);
}

void LockScreen::Unlock() {
  if (!window_) return;
  RecordLocked(false);
  ShowWindow(window_, SW_HIDE);
}

// Computed from the client area on each call, so painting and hit testing agree after a resize. A
// 480 x 640 screen gives w = 240, h = 80, left = 120, top = 400.
RECT LockScreen::UnlockButton() const {
  RECT client{};
  GetClientRect(window_, &client);
  const int w = client.right / 2, h = client.bottom / 8;
  const int left = (client.right - w) / 2, top = client.bottom * 5 / 8;
  return {left, top, left + w, top + h};
}

void LockScreen::Paint() {
  platform::PaintScope paint(window_);
  RECT client{};
  GetClientRect(window_, &client);
  platform::UniqueBrush ground(CreateSolidBrush(kLockColour));
  FillRect(paint.dc(), &client, ground.get());
  SetBkMode(paint.dc(), TRANSPARENT);
  SetTextColor(paint.dc(), RGB(255, 255, 255));
  RECT title{client.left, client.bottom / 4, client.right, client.bottom / 2};
  DrawTextW(paint.dc(), L"Device locked", -1, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  RECT button = UnlockButton();
  if (offering_) {
    FillRect(paint.dc(), &button, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(paint.dc(), kLockColour);
    DrawTextW(paint.dc(), L"Unlock", -1, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  } else {
    DrawTextW(paint.dc(), L"Tap to unlock", -1, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

LRESULT CALLBACK LockScreen::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<LockScreen*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // Set before CreateWindowExW returns, because Handle already uses window_ for the messages
    // sent during creation.
    self->window_ = window;
  }
  auto* self = reinterpret_cast<LockScreen*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return self ? self->Handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT LockScreen::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Paint fills the whole client area, so erasing first would only flicker.
      return 1;
    case WM_LBUTTONDOWN: {
      // Taps are never passed on to what lies beneath.
      const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      const RECT button = UnlockButton();
      if (offering_ && PtInRect(&button, at)) {
        Unlock();
      } else {
        offering_ = true;
        InvalidateRect(window_, nullptr, FALSE);
      }
      return 0;
    }
    case WM_DISPLAYCHANGE:
      if (locked()) {
        const SIZE screen = platform::ScreenSize();
        SetWindowPos(window_, HWND_TOPMOST, 0, 0, screen.cx, screen.cy, SWP_NOACTIVATE);
      }
      return 0;
    case WM_CLOSE:
      return 0;  // only the unlock taps end it
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace devshell
