// orlo: the three bar items of the process (task panel, battery gauge,
// memory gauge): made at start, placed again when the screen changes, kept,
// made or removed by a reload as the option bits say, repainted, and
// destroyed at the end.
#pragma once
#include <windows.h>

namespace orlo {

class TaskPanel;

// The task panel always; each gauge when its option bit is set.
void CreateBarItems(HINSTANCE instance);
// The rectangles again from the zones for the screen as it is now, stored
// in the settings, and each item moved there, shown.
void PlaceBarItems();
// After the settings were read again: the task panel moved and laid out,
// the gauges given their sections' values and moved, made or removed.
void ReloadBarItems(HINSTANCE instance);
// After the system taskbar was raised, moved, shown, hidden or repainted:
// the items laid over it follow it, as its children would (hidden with it,
// shown again with it, above it).
void KeepBarItemsWithTaskbar();
// Repaints the windows of the items that exist, without erase.
void RepaintBarItems();
void DestroyBarItems();

// The task panel while the bar items exist; null before and after.
TaskPanel* CurrentTaskPanel();

// The task panel's rectangle in the taskbar, also before there is a panel.
RECT TaskPanelRect();

}  // namespace orlo
