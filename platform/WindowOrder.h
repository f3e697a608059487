// Walking the z-order of the top-level windows as the device's task switch
// does: from a window downwards to the next application.
#pragma once
#include <windows.h>

namespace platform {

// The first window below start in the z-order that is visible, has a title
// and belongs to another process than start; null when the walk reaches the
// end (or comes round to start again). The walk reads only what the system
// keeps of the windows (OtherWindow.h), so a hung program never holds it up.
HWND NextApplicationBelow(HWND start);

}  // namespace platform
