// Test support for the task tests: top-level windows made in the test
// process (any class, style, title and owner) that record the close
// messages they get, and the exception file of a program folder of the
// test's own.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "platform/Handles.h"

namespace tasks_test {

// A top-level window of this process. Its window procedure records
// WM_CLOSE, WM_QUIT and WM_COMMAND with IDOK and otherwise does nothing
// (WM_CLOSE does not destroy it), so a test can see how it was asked to go.
class TestWindow {
 public:
  struct Options {
    std::wstring className = L"OrloTaskTestWindow";
    std::wstring title = L"Test window";
    DWORD style = WS_POPUP | WS_VISIBLE;
    DWORD exStyle = 0;
    HWND owner = nullptr;
  };
  TestWindow() : TestWindow(Options{}) {}
  explicit TestWindow(const Options& options);
  explicit TestWindow(const wchar_t* title) : TestWindow(Options{.title = title}) {}
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  ~TestWindow();

  HWND get() const { return window_; }
  // The close messages received so far, in order.
  const std::vector<UINT>& received() const;
  void Destroy();

 private:
  HWND window_ = nullptr;
};

// This process's program file, as the platform names it.
std::wstring OwnProgramPath();

// A fresh program folder with a settings folder, made the program folder;
// the exception list is dropped so the next use reads its ignore.txt.
std::wstring UseFreshProgramFolder();
std::wstring IgnoreFilePath();
// Writes settings\ignore.txt from "app" lines (each the value after "app=")
// in the stored format, and drops the loaded list.
void WriteIgnoreFile(const std::vector<std::wstring>& appValues);

}  // namespace tasks_test
