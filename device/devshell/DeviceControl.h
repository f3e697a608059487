// The device's control window (class "OrloDeviceControl", hidden): where the
// platform layer and devctl ask the device for what a real device's kernel
// and drivers do: suspend, power off, reset, rotate the display.
#pragma once
#include <windows.h>

namespace devshell {

inline constexpr wchar_t kDeviceControlClass[] = L"OrloDeviceControl";

class DeviceControl {
 public:
  static bool RegisterWindowClass(HINSTANCE instance);
  bool Create(HINSTANCE instance);
  HWND window() const { return window_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  HWND window_ = nullptr;
};

}  // namespace devshell
