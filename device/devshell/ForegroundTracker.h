// Follows the foreground window: tells the taskbar to repaint its title and
// keeps the shell's state values up to date, HKCU "System\State\Shell"
// "Active Application" (the title) and the TaskSwitch recent programs
// "0" (newest) to "19" (program paths).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace devshell {

class ForegroundTracker {
 public:
  explicit ForegroundTracker(HWND taskbar);
  ~ForegroundTracker();
  ForegroundTracker(const ForegroundTracker&) = delete;
  ForegroundTracker& operator=(const ForegroundTracker&) = delete;

  // Looks at the foreground window now; called from the hook and a timer.
  void Check();

 private:
  static void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD);
  void Record(HWND window);
  void RememberProgram(const std::wstring& path);

  HWND taskbar_;
  HWINEVENTHOOK hook_ = nullptr;
  HWND last_ = nullptr;
  std::wstring lastTitle_;
  std::vector<std::wstring> recent_;
};

}  // namespace devshell
