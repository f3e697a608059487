// Companion tools: the z-order task switch without a bar.
#include "TaskSwitch.h"

#include "platform/WindowOrder.h"

namespace tools {

HWND SwitchToNextApplication() {
  HWND next = platform::NextApplicationBelow(GetForegroundWindow());
  if (next) SetForegroundWindow(next);
  return next;
}

}  // namespace tools
