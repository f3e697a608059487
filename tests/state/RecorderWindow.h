// A top-level window of the test that records the messages it receives.
#pragma once
#include <windows.h>

#include <vector>

namespace testing_device {

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // GetTickCount in milliseconds when the procedure ran, so it dates the handling, not the
  // posting.
  DWORD tick;
};

class RecorderWindow {
 public:
  RecorderWindow(DWORD style, DWORD exStyle, RECT rect);
  ~RecorderWindow();
  // The window holds this object's address, and a copy would destroy the same window a second
  // time.
  RecorderWindow(const RecorderWindow&) = delete;
  RecorderWindow& operator=(const RecorderWindow&) = delete;

  HWND window() const { return window_; }
  static const wchar_t* ClassName();
  // Returns copies, oldest first; empty when none came.
  std::vector<Received> Of(UINT message) const;
  bool Got(UINT message) const { return !Of(message).empty(); }
  void Clear() { received_.clear(); }

 private:
  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  HWND window_ = nullptr;
  std::vector<Received> received_;
};

}  // namespace testing_device
