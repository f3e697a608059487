/*
 * Finds shell windows by class and queries windows afresh on each call, caching no handle, so a
 * recreated taskbar is picked up.
 */
#include "platform/SystemWindows.h"

namespace platform {

HWND FindSystemTaskbar() { return FindWindowW(kSystemTaskbarClass, nullptr); }

HWND FindTodayWindow() { return FindWindowW(kTodayWindowClass, nullptr); }

int SystemTaskbarClientHeight() {
  HWND taskbar = FindSystemTaskbar();
  RECT client{};
  if (!taskbar || !GetClientRect(taskbar, &client)) return 0;
  return client.bottom - client.top;
}

int SystemTaskbarClientWidth() {
  HWND taskbar = FindSystemTaskbar();
  RECT client{};
  if (!taskbar || !GetClientRect(taskbar, &client)) return 0;
  return client.right - client.left;
}

DWORD ProcessOf(HWND window) {
  // Stays 0 for an invalid handle, since the call then leaves it unchanged.
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

std::wstring ClassNameOf(HWND window) {
  wchar_t name[kClassNameUnits] = {};
  const int length = GetClassNameW(window, name, kClassNameUnits);
  // A failed read gives length 0 and so an empty string.
  return std::wstring(name, length > 0 ? length : 0);
}

}  // namespace platform
