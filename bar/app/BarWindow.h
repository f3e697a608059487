// The hidden bar window (class "Orlo2"): the one address through which the
// other programs, orlo's own parts and the platform's notifications command
// the bar.
#pragma once
#include <windows.h>

namespace orlo {

// Posted by the bar to its own window: the updates asked for
// (RequestBarUpdate) run when the queue reaches it.
inline constexpr UINT kRunBarUpdatesMessage = WM_APP + 0x20;

bool RegisterBarWindowClass(HINSTANCE instance);
HWND CreateBarWindow(HINSTANCE instance);
LRESULT CALLBACK BarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace orlo
