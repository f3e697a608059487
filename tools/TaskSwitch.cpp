// Companion tools: the z-order task switch without a bar.
#include "TaskSwitch.h"

#include "platform/OtherWindow.h"
#include "platform/WindowOrder.h"

namespace tools {

HWND SwitchToNextApplication() {
  HWND next = platform::NextApplicationBelow(GetForegroundWindow());
  if (next) platform::BringWindowForward(next);
  return next;
}

}  // namespace tools
