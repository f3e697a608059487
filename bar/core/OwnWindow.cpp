// orlo: the window in front when it belongs to this process.
#include "bar/core/OwnWindow.h"

#include "platform/SystemWindows.h"

namespace orlo {

HWND OwnWindowOrNone(HWND window) {
  return window && IsWindow(window) && platform::ProcessOf(window) == GetCurrentProcessId() ? window : nullptr;
}

HWND OwnWindowInFront() { return OwnWindowOrNone(GetForegroundWindow()); }

}  // namespace orlo
