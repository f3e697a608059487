// Small pieces every window of the device shell uses: class registration,
// binding a window to its C++ object, and painting through an off-screen
// bitmap so that nothing flickers.
#pragma once
#include <windows.h>

#include <functional>

namespace devshell {

bool RegisterShellClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, UINT style = 0);

// The object passed as creation data becomes the window's user data.
template <typename T>
T* BindWindowObject(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    return self;
  }
  return reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Handles WM_PAINT: paint draws the whole client area into a memory DC.
void PaintBuffered(HWND window, const std::function<void(HDC dc, const RECT& client)>& paint);

}  // namespace devshell
