// The input panel button (class "MS_SIPBUTTON") at the bottom right of the
// screen. The simulated device has no input panel; the button only shows.
#pragma once
#include <windows.h>

namespace devshell {

class SipButton {
 public:
  static bool RegisterWindowClass(HINSTANCE instance);
  bool Create(HINSTANCE instance);
  HWND window() const { return window_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  HWND window_ = nullptr;
};

}  // namespace devshell
