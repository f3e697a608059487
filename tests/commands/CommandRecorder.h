// Stands for the task panel's window in the command tests: a hidden window
// of the test that notes the WM_COMMAND identifiers posted to it.
#pragma once
#include <windows.h>

#include <vector>

#include "platform/Handles.h"

namespace commands_test {

class CommandRecorder {
 public:
  CommandRecorder();
  HWND get() const { return window_.get(); }
  // What arrived so far (the caller serves the queue, e.g. with WaitUntil).
  const std::vector<WPARAM>& Recorded() const { return commands_; }
  // What arrived once the queue is served.
  std::vector<WPARAM> Commands();

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  platform::UniqueWindow window_;
  std::vector<WPARAM> commands_;
};

}  // namespace commands_test
