#include "platform/SystemWindows.h"

namespace platform {

HWND FindSystemTaskbar() { return FindWindowW(kSystemTaskbarClass, nullptr); }

HWND FindTodayWindow() { return FindWindowW(kTodayWindowClass, nullptr); }

std::wstring ClassNameOf(HWND window) {
  wchar_t name[kClassNameUnits] = {};
  const int length = GetClassNameW(window, name, kClassNameUnits);
  return std::wstring(name, length > 0 ? length : 0);
}

}  // namespace platform
