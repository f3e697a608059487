// Platform layer: z-order walks (see WindowOrder.h).
#include "platform/WindowOrder.h"

#include "platform/OtherWindow.h"
#include "platform/SystemWindows.h"

namespace platform {

HWND NextApplicationBelow(HWND start) {
  if (!start) return nullptr;
  // Compared by process, not by handle, so the walk passes over start's sibling windows too: from
  // A1 above A2 above B1, it returns B1.
  const DWORD startProcess = ProcessOf(start);
  for (HWND w = GetWindow(start, GW_HWNDNEXT); w && w != start; w = GetWindow(w, GW_HWNDNEXT))
    if (IsWindowVisible(w) && ProcessOf(w) != startProcess && HasWindowTitle(w)) return w;
  return nullptr;
}

}  // namespace platform
