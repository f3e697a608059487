// orlo: the window in front when it belongs to this process. Dialogs and
// message boxes of the bar are owned by it: a modal window owned by another
// program's window would stop whenever that program hangs.
#pragma once
#include <windows.h>

namespace orlo {

// The foreground window when it is one of this process's; else none.
HWND OwnWindowInFront();

// The window when it is one of this process's; else none.
HWND OwnWindowOrNone(HWND window);

}  // namespace orlo
