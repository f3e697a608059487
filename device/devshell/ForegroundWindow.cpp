#include "ForegroundWindow.h"

#include <algorithm>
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

HWND PushToBack(HWND window, const std::vector<HWND>& alreadyBack) {
  HWND today = FindWindowW(kTodayClass, nullptr);
  if (!window || window == today) return nullptr;
  // The next window down the z-order takes over: another application still
  // in front of Today, or Today itself. Windows pushed back earlier are
  // skipped by the list, not by their z-order: their owners may not have
  // carried out the move yet.
  HWND next = nullptr;
  for (HWND w = GetTopWindow(nullptr); w && !next; w = GetWindow(w, GW_HWNDNEXT)) {
    bool skipped = w == window || std::find(alreadyBack.begin(), alreadyBack.end(), w) != alreadyBack.end();
    if (!skipped && IsApplicationWindow(w)) next = w;
  }
  if (!next) next = today;
  if (next) SetForegroundWindow(next);
  // Then behind everything, the Today screen included: out of sight until
  // it is activated again. Queued to the window's own thread, so that it
  // comes after any activation that thread still has to carry out.
  SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
  return next;
}

void SendOk(HWND window) {
  if (window) PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
}

}  // namespace devshell
