// Platform layer: posting to any window (see PostMessageAnywhere.h).
#include "platform/PostMessageAnywhere.h"

#include "platform/OtherWindow.h"

namespace platform {

bool PostMessageAnywhere(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (PostMessageW(window, message, wParam, lParam)) return true;
  if (GetLastError() != ERROR_MESSAGE_SYNC_ONLY) return false;
  return SendUnlessHung(window, message, wParam, lParam).has_value();
}

}  // namespace platform
