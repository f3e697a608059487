#include "platform/OwnPopupWindow.h"

namespace platform {

bool ResizeOwnPopup(HWND window, int width, int height) {
  if (!window || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return false;
  // 0x214: same place, not activated, the owner's order left alone.
  return SetWindowPos(window, HWND_TOPMOST, 0, 0, width, height, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER) !=
         FALSE;
}

}  // namespace platform
