#include "PostMessageAnywhere.h"

namespace platform {

namespace {

constexpr UINT kSendTimeoutMs = 5000;

}  // namespace

bool PostMessageAnywhere(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (PostMessageW(window, message, wParam, lParam)) return true;
  if (GetLastError() != ERROR_MESSAGE_SYNC_ONLY) return false;
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result) != 0;
}

}  // namespace platform
