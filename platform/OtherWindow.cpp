// Platform layer: calls on other programs' windows (see OtherWindow.h).
#include "platform/OtherWindow.h"

#include <algorithm>

namespace platform {

namespace {

bool OfThisThread(HWND window) { return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId(); }

int ReadTitle(HWND window, wchar_t* buffer, int units) {
  return OfThisThread(window) ? GetWindowTextW(window, buffer, units) : InternalGetWindowText(window, buffer, units);
}

// Waits for the handle while answering messages other threads send to this
// one: the foreground change tells the window losing the activation, which
// may be this thread's, before it ends.
bool WaitHandlingSentMessages(HANDLE handle, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    const DWORD spent = GetTickCount() - start;
    if (spent >= timeoutMs) return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
    const DWORD woke = MsgWaitForMultipleObjects(1, &handle, FALSE, timeoutMs - spent, QS_SENDMESSAGE);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke != WAIT_OBJECT_0 + 1) return false;
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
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

bool BringWindowForward(HWND window) {
  if (OfThisThread(window)) return SetForegroundWindow(window) != FALSE;
  // Under Wine a foreground change can wait for the window's program to
  // take its activation; a hung one never does. The change is made on a
  // thread of its own, and the caller waits for it only a moment. A thread
  // still waiting ends when the program answers or goes.
  HANDLE thread = CreateThread(
      nullptr, 0, [](void* param) -> DWORD { return SetForegroundWindow(static_cast<HWND>(param)) ? 1 : 0; }, window, 0,
      nullptr);
  if (!thread) return false;
  DWORD result = 0;
  const bool finished = WaitHandlingSentMessages(thread, kForegroundWaitMs);
  if (finished) GetExitCodeThread(thread, &result);
  CloseHandle(thread);
  return finished && result == 1;
}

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
