/*
 * Creates a plain white top-level window whose procedure logs messages with their tick count
 * before the default handling. The creation call passes the object's address along, WM_NCCREATE
 * stores it in the window's user data, and later messages find their recorder there. Tests then
 * query the log by message number.
 */
#include "state/RecorderWindow.h"

namespace testing_device {

const wchar_t* RecorderWindow::ClassName() { return L"OrloStateTestWindow"; }

RecorderWindow::RecorderWindow(DWORD style, DWORD exStyle, RECT r) {
  static bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = ClassName();
    return RegisterClassW(&wc) != 0;
  }();
  if (!registered) return;
  window_ = CreateWindowExW(exStyle, ClassName(), L"State test", style, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), this);
}

RecorderWindow::~RecorderWindow() {
  if (window_) {
    // Cleared first, so that the messages DestroyWindow sends are not logged into an object being
    // destroyed.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

std::vector<Received> RecorderWindow::Of(UINT message) const {
  std::vector<Received> found;
  for (const Received& r : received_)
    if (r.message == message) found.push_back(r);
  return found;
}

LRESULT CALLBACK RecorderWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE)
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  auto* self = reinterpret_cast<RecorderWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self) self->received_.push_back({message, wParam, lParam, GetTickCount()});
  // A click must not activate this window, but the click itself still arrives.
  if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace testing_device
