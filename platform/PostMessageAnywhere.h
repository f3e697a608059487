// Posting a message to a window of another process the way the device
// allows it for every message. Wine refuses to post messages whose
// parameters may be pointers (WM_SETTINGCHANGE among them, even with an
// lParam of 0) to another process: for those the message is sent instead,
// waiting a short time for a receiver that is not hung (SendUnlessHung).
// One of the calls on other programs' windows of OtherWindow.h.
#pragma once
#include <windows.h>

namespace platform {

// True when the message was posted, or sent and handled.
bool PostMessageAnywhere(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform
