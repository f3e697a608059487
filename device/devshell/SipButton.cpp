/*
 * Shows a small keyboard picture in a topmost window at the bottom right of the screen. The window
 * procedure needs no object: it paints, refuses activation and recomputes its place from the
 * screen size. The class must be registered before Create.
 */
#include "SipButton.h"

#include <algorithm>

#include "ShellWindowSupport.h"
#include "ShellWindows.h"
#include "ThemeColors.h"
#include "platform/DeviceScreen.h"
#include "platform/Handles.h"

namespace devshell {

namespace {

RECT ButtonRect() {
  SIZE screen = platform::ScreenSize();
  int w = platform::ScaleForDpi(34), h = platform::ScaleForDpi(22);
  return {screen.cx - w, screen.cy - h, screen.cx, screen.cy};
}

// A small keyboard: a frame with two rows of keys.
void PaintKeyboard(HDC dc, const RECT& client) {
  FillGradient(dc, client, ThemeColor(kColorTaskbarLight), ThemeColor(kColorTaskbarDark));
  // For a client area of 34 x 22, unit is 22 / 7 = 3, the frame spans x 6 to 28 and the keys start
  // at x = 9, 15 and 21. The minimum of 1 keeps the key loop advancing; with 0 it would never end.
  int unit = std::max<int>(1, (client.bottom - client.top) / 7);
  RECT board{client.left + unit * 2, client.top + unit * 2, client.right - unit * 2, client.bottom - unit * 2};
  platform::UniqueBrush white(CreateSolidBrush(ThemeColor(kColorTaskbarText)));
  FrameRect(dc, &board, white.get());
  for (int row = 0; row < 2; ++row)
    for (int x = board.left + unit; x + unit <= board.right - unit; x += unit * 2) {
      RECT key{x, board.top + unit + row * unit * 2, x + unit, board.top + unit * 2 + row * unit * 2};
      FillRect(dc, &key, white.get());
    }
}

}  // namespace

bool SipButton::RegisterWindowClass(HINSTANCE instance) {
  return RegisterShellClass(instance, kSipButtonClass, WindowProc);
}

bool SipButton::Create(HINSTANCE instance) {
  RECT r = ButtonRect();
  window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kSipButtonClass, kSipButtonTitle,
                            WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr,
                            nullptr, instance, nullptr);
  return window_ != nullptr;
}

LRESULT CALLBACK SipButton::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      PaintBuffered(window, PaintKeyboard);
      return 0;
    case WM_MOUSEACTIVATE:
      // A tap must not take the activation from the program in use.
      return MA_NOACTIVATE;
    case WM_DISPLAYCHANGE: {
      // The button hangs on the right and bottom edges, so a new screen size moves it.
      RECT r = ButtonRect();
      SetWindowPos(window, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
      return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace devshell
