// Companion tools: the z-order task switch without a bar.
#include "TaskSwitch.h"

namespace tools {

namespace {

// Characters of a title read to tell whether a window has one.
constexpr int kTitleLength = 256;

DWORD ProcessOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

bool IsCandidate(HWND window, DWORD foregroundProcess) {
  if (!IsWindowVisible(window) || ProcessOf(window) == foregroundProcess) return false;
  wchar_t title[kTitleLength] = {};
  return GetWindowTextW(window, title, kTitleLength) > 0;
}

}  // namespace

HWND SwitchToNextApplication() {
  HWND start = GetForegroundWindow();
  if (!start) return nullptr;
  const DWORD startProcess = ProcessOf(start);
  for (HWND w = GetWindow(start, GW_HWNDNEXT); w && w != start; w = GetWindow(w, GW_HWNDNEXT)) {
    if (!IsCandidate(w, startProcess)) continue;
    SetForegroundWindow(w);
    return w;
  }
  return nullptr;
}

}  // namespace tools
