// What a suspended or switched-off device shows: a dark window over the
// whole screen, above the taskbar and every program. A tap on it wakes the
// device: the window goes and the device's "Sleeping" state is cleared.
#pragma once
#include <windows.h>

namespace devshell {

class SleepScreen {
 public:
  static bool RegisterWindowClass(HINSTANCE instance);
  bool Create(HINSTANCE instance);
  HWND window() const { return window_; }
  void Sleep();
  void Wake();
  bool asleep() const;

 private:
  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void CoverScreen();

  HWND window_ = nullptr;
};

}  // namespace devshell
