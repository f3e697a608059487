/*
 * Makes a hidden window whose procedure finds its recorder through the window's user data and
 * keeps the wParam of each WM_COMMAND.
 */
#include "CommandRecorder.h"

#include <gtest/gtest.h>

namespace commands_test {

CommandRecorder::CommandRecorder() {
  // The class is registered once per process; later recorders reuse it.
  static const ATOM atom = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"CommandRecorderOfTest";
    return RegisterClassW(&wc);
  }();
  EXPECT_NE(atom, 0);
  window_.reset(CreateWindowW(L"CommandRecorderOfTest", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr));
  // The window keeps this address, so the recorder must stay where it was made.
  SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

std::vector<WPARAM> CommandRecorder::Commands() {
  // Serves all of the thread's messages, not only this window's.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  return commands_;
}

LRESULT CALLBACK CommandRecorder::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    if (auto self = reinterpret_cast<CommandRecorder*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
      self->commands_.push_back(wParam);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace commands_test
