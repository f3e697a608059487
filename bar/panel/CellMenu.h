// The tabbed panel: the pop-up menus that cells show while they run, at the
// stylus point, as one of the bar's modal loops.
#pragma once
#include <windows.h>

namespace orlo {

// Tracks menu at the point (window's client coordinates), owned by window,
// and returns the chosen item's id; 0 when nothing was chosen.
UINT TrackCellMenu(HMENU menu, HWND window, int x, int y);

}  // namespace orlo
