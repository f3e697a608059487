// Companion tools: the task switch of `utilities` when no bar runs. It
// brings forward the next application behind the foreground window.
#pragma once
#include <windows.h>

namespace tools {

// Walks the z-order down from the foreground window to the first visible,
// titled window of another process and brings it forward. Returns that
// window, or null when the walk found none (it stops at the end of the
// z-order, and should the walk come round, at the foreground window).
HWND SwitchToNextApplication();

}  // namespace tools
