// Driving the automatic update check of a running orlo from another
// process: its task panel's window, and the timer ticks that start a check
// without waiting an hour. For the tests and the benchmark.
#pragma once
#include <windows.h>

#include "common/WindowNames.h"

namespace update_test {

// Ticks of the task panel's 4 s timer until more than an hour has gathered.
inline constexpr int kTicksToFirstCheck = 901;
inline constexpr UINT_PTR kPanelTimer = 200;

// The task panel of orlo's process: the widest of its bar items in the
// system taskbar (found among the taskbar's children and, as Wine may list
// a child of another process's window, among the process's windows).
inline HWND OrloTaskPanel(HWND taskbar, DWORD orloProcess) {
  struct Search {
    HWND taskbar;
    DWORD process;
    HWND found = nullptr;
    LONG width = -1;
    void Consider(HWND w) {
      wchar_t name[64] = {};
      GetClassNameW(w, name, 64);
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      RECT r{};
      GetWindowRect(w, &r);
      if (owner == process && GetParent(w) == taskbar && lstrcmpW(name, kBarItemWindowClass) == 0 &&
          r.right - r.left > width) {
        found = w;
        width = r.right - r.left;
      }
    }
  } search{taskbar, orloProcess};
  for (HWND c = GetWindow(taskbar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) search.Consider(c);
  EnumWindows(
      [](HWND w, LPARAM data) -> BOOL {
        reinterpret_cast<Search*>(data)->Consider(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Posts the ticks after which the panel starts a check (when its settings
// ask for one). False when the panel's queue refused them.
inline bool TickToCheck(HWND panel) {
  for (int i = 0; i < kTicksToFirstCheck; ++i) {
    bool posted = false;
    for (int tries = 0; tries < 1000 && !posted; ++tries) {
      posted = PostMessageW(panel, WM_TIMER, kPanelTimer, 0);
      if (!posted) Sleep(1);
    }
    if (!posted) return false;
  }
  return true;
}

}  // namespace update_test
