/*
 * Posts a window's full-screen request to the taskbar window, found by its class.
 */
#include "FullScreen.h"

#include "DeviceState.h"
#include "SystemWindows.h"

namespace platform {

bool SetFullScreen(HWND window, DWORD state) {
  if (!window || !IsWindow(window)) return false;
  HWND taskbar = FindWindowW(kSystemTaskbarClass, nullptr);
  // True means the message was queued, not that the taskbar has acted.
  return taskbar && PostMessageW(taskbar, state::kMsgFullScreen, reinterpret_cast<WPARAM>(window), state);
}

}  // namespace platform
