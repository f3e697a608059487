// Platform layer: z-order walks (see WindowOrder.h).
#include "platform/WindowOrder.h"

namespace platform {

namespace {

// Characters of a title read to tell whether a window has one.
constexpr int kTitleLength = 256;

DWORD ProcessOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

bool HasTitle(HWND window) {
  wchar_t title[kTitleLength] = {};
  return GetWindowTextW(window, title, kTitleLength) > 0;
}

}  // namespace

HWND NextApplicationBelow(HWND start) {
  if (!start) return nullptr;
  const DWORD startProcess = ProcessOf(start);
  for (HWND w = GetWindow(start, GW_HWNDNEXT); w && w != start; w = GetWindow(w, GW_HWNDNEXT))
    if (IsWindowVisible(w) && ProcessOf(w) != startProcess && HasTitle(w)) return w;
  return nullptr;
}

}  // namespace platform
