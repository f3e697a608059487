// Calls on the windows of other programs that never wait for the program.
// Any program may hang (stop taking its messages) at any time, and a call
// that waits for a window's thread stops the caller with it. Everything
// here either hands the request to the window's thread, to be carried out
// when it takes its messages next (posted messages, asynchronous
// positioning and showing), works from what the system itself keeps of the
// window (its title, the foreground), or waits a bounded time and gives up
// on a thread that does not answer.
//
// Every call the bar and its tools make on a window that may belong to
// another program goes through here; posting is PostMessageAnywhere
// (included). On a window of the calling thread the same calls act at once.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "platform/PostMessageAnywhere.h"

namespace platform {

// How long a send waits for its reply before the receiver counts as hung.
inline constexpr UINT kOtherWindowSendTimeoutMs = 2000;

// Sends the message and waits for the reply at most timeoutMs, and not at
// all when the system already knows the receiver's thread to be hung. The
// reply, or nothing when none came (the window gone, hung or too slow).
std::optional<LRESULT> SendUnlessHung(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT timeoutMs = kOtherWindowSendTimeoutMs);

// Moves the window to the bottom of the z-order without activating it. A
// hung program's window stays where it is until the program answers again.
// False when the request could not be handed over (no such window).
bool PushWindowToBottom(HWND window);

// Hides the window, as its own thread gets to it.
void HideWindowSoon(HWND window);

// Makes the window the foreground window. For a window of another thread
// the change is waited for at most kForegroundWaitMs (a hung program may
// hold it up); false when it refused or did not finish in that time.
inline constexpr DWORD kForegroundWaitMs = 1000;
bool BringWindowForward(HWND window);

// BringWindowForward, and the window becomes the active window of its
// thread when that is the calling thread (the only thread whose active
// window a program can set).
void ActivateWindow(HWND window);

// The window's title, at most maxUnits - 1 characters. A window of another
// thread is never asked (no WM_GETTEXT): its title is the one the system
// keeps. A window of the calling thread answers itself, as GetWindowTextW
// has it do, which is a plain call.
std::wstring WindowTitle(HWND window, int maxUnits);
// Whether that title is not empty.
bool HasWindowTitle(HWND window);

}  // namespace platform
