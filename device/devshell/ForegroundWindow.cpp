#include "ForegroundWindow.h"

#include <vector>

#include "ShellWindows.h"

namespace devshell {

namespace {

bool IsShellBar(HWND window) {
  wchar_t cls[64] = {};
  GetClassNameW(window, cls, 64);
  return lstrcmpW(cls, kTaskbarClass) == 0 || lstrcmpW(cls, kSipButtonClass) == 0 ||
         lstrcmpW(cls, L"#32768") == 0;  // a popup menu
}

bool IsApplicationWindow(HWND window) {
  if (!IsWindowVisible(window) || IsShellBar(window)) return false;
  if (GetWindow(window, GW_OWNER)) return false;
  return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) == 0;
}

}  // namespace

HWND UserForegroundWindow() {
  HWND window = GetForegroundWindow();
  if (!window || IsShellBar(window)) return nullptr;
  return window;
}

std::wstring WindowTitle(HWND window) {
  wchar_t title[256] = {};
  if (window) GetWindowTextW(window, title, 256);
  return title;
}

bool HasOkButton(HWND window) {
  return window && (static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)) &
                    kExStyleOkButton) != 0;
}

std::wstring WindowProgramPath(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) return {};
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  std::wstring result;
  if (QueryFullProcessImageNameW(process, 0, path, &size)) result.assign(path, size);
  CloseHandle(process);
  return result;
}

void PushToBack(HWND window) {
  HWND today = FindWindowW(kTodayClass, nullptr);
  if (!window || window == today) return;
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, flags);
  if (today) SetWindowPos(today, HWND_BOTTOM, 0, 0, 0, 0, flags);
  // The next application up in the z-order takes over; with none left, Today.
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w != window && IsApplicationWindow(w)) {
      SetForegroundWindow(w);
      return;
    }
  }
}

void SendOk(HWND window) {
  if (window) PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
}

}  // namespace devshell
