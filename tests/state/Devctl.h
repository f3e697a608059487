// Runs the device's remote control (C:\windows\devctl.exe) as a process of
// its own and collects what it printed, pumping this thread's messages while
// it runs (a rotation sends to every window, the test's included).
#pragma once
#include <windows.h>

#include <string>

namespace testing_device {

struct DevctlResult {
  DWORD exitCode = 0xFFFFFFFF;
  std::string out;
  std::string err;
  bool started = false;
  bool finished = false;
};

DevctlResult RunDevctl(const std::wstring& arguments);

// Screen size as a new process sees it ("devctl screen").
SIZE ScreenOfNewProcess();

}  // namespace testing_device
