// Companion tools: finding the running bar and posting it a command.
#include "BarLauncher.h"

#include "common/BarMessages.h"
#include "platform/OtherWindow.h"

namespace tools {

HWND FindBar() { return FindWindowW(kBarWindowClass, nullptr); }

bool PostToBar(UINT message) {
  HWND bar = FindBar();
  return bar && platform::PostMessageAnywhere(bar, message, 0, 0);
}

}  // namespace tools
