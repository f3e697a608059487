// Platform layer: calls on other programs' windows (see OtherWindow.h).
#include "platform/OtherWindow.h"

#include <algorithm>

namespace platform {

namespace {

bool OfThisThread(HWND window) { return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId(); }

int ReadTitle(HWND window, wchar_t* buffer, int units) {
  return OfThisThread(window) ? GetWindowTextW(window, buffer, units) : InternalGetWindowText(window, buffer, units);
}

}  // namespace

std::optional<LRESULT> SendUnlessHung(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT timeoutMs) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, timeoutMs, &result)) return std::nullopt;
  return static_cast<LRESULT>(result);
}

bool PushWindowToBottom(HWND window) {
  return SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0,
                      SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS) != FALSE;
}

void HideWindowSoon(HWND window) {
  // Its return value tells whether the window was visible when the calling
  // thread owns it, and whether the request went out otherwise: nothing to
  // act on either way.
  ShowWindowAsync(window, SW_HIDE);
}

bool BringWindowForward(HWND window) { return SetForegroundWindow(window) != FALSE; }

void ActivateWindow(HWND window) {
  BringWindowForward(window);
  SetActiveWindow(window);
}

std::wstring WindowTitle(HWND window, int maxUnits) {
  if (maxUnits <= 0) return {};
  std::wstring title(static_cast<size_t>(maxUnits), L'\0');
  const int length = ReadTitle(window, title.data(), maxUnits);
  title.resize(static_cast<size_t>(std::clamp(length, 0, maxUnits - 1)));
  return title;
}

bool HasWindowTitle(HWND window) {
  wchar_t first[2] = {};
  return ReadTitle(window, first, 2) > 0;
}

}  // namespace platform
