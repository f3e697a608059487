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

// Shows a top-level window made without WS_VISIBLE, and asks for its picture
// once more. Under load Wine's display now and then never maps a window that
// CreateWindowExW showed itself, though the window counts as visible and in
// front; one shown after it was made is mapped.
void ShowNewWindow(HWND window);

}  // namespace platform
