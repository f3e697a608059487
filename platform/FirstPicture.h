// A new top-level window's first picture can be lost when it is painted
// before the display has mapped the window, and no second request comes.
// Windows that must show at once ask to be painted once more shortly after.
#pragma once
#include <windows.h>

namespace platform {

// Repaints the window (without erase) once, a quarter of a second from now.
// The timer calls back instead of posting WM_TIMER, so the window's own
// timers never see it.
void PaintAgainShortly(HWND window);

}  // namespace platform
