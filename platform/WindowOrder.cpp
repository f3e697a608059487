// Platform layer: z-order walks (see WindowOrder.h).
#include "platform/WindowOrder.h"

#include "platform/OtherWindow.h"

namespace platform {

namespace {

DWORD ProcessOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

}  // namespace

HWND NextApplicationBelow(HWND start) {
  if (!start) return nullptr;
  const DWORD startProcess = ProcessOf(start);
  for (HWND w = GetWindow(start, GW_HWNDNEXT); w && w != start; w = GetWindow(w, GW_HWNDNEXT))
    if (IsWindowVisible(w) && ProcessOf(w) != startProcess && HasWindowTitle(w)) return w;
  return nullptr;
}

}  // namespace platform
