#include "DeviceControl.h"

namespace devshell {

bool DeviceControl::RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = kDeviceControlClass;
  return RegisterClassW(&wc) != 0;
}

bool DeviceControl::Create(HINSTANCE instance) {
  window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kDeviceControlClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                            instance, this);
  return window_ != nullptr;
}

LRESULT CALLBACK DeviceControl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace devshell
