// Benchmarks: a window of the size of a popup under the system taskbar,
// which the benchmark paints itself.
#pragma once
#include <windows.h>

#include "platform/Handles.h"

namespace bench {

inline LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message == WM_PAINT) {
    platform::PaintScope paint(window);  // validated; the bench paints itself
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

struct PopupSizedWindow {
  int screenW = 0, screenH = 0, dpi = 96;
  SIZE size{};  // the screen below the taskbar
  RECT area{};  // the window's client area
  platform::UniqueWindow window;
};

// The window, shown and painted once; its window is null when it could not
// be made.
inline PopupSizedWindow MakePopupSizedWindow(const wchar_t* className) {
  PopupSizedWindow made;
  made.screenW = GetSystemMetrics(SM_CXSCREEN);
  made.screenH = GetSystemMetrics(SM_CYSCREEN);
  platform::WindowDc screenDc(nullptr);
  made.dpi = GetDeviceCaps(screenDc.get(), LOGPIXELSY);
  const int taskbar = 26 * made.dpi / 96;
  made.size = {made.screenW, made.screenH - taskbar};
  made.area = {0, 0, made.size.cx, made.size.cy};
  WNDCLASSW wc{};
  wc.lpfnWndProc = PlainProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  wc.lpszClassName = className;
  RegisterClassW(&wc);
  made.window.reset(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, className, nullptr, WS_POPUP | WS_VISIBLE, 0,
                                    taskbar, made.size.cx, made.size.cy, nullptr, nullptr, wc.hInstance, nullptr));
  if (made.window) UpdateWindow(made.window.get());
  return made;
}

}  // namespace bench
