// orlo: its window procedure on the system taskbar ("HHTaskBar"). It lets the
// taskbar's close button close the foreground application, as the
// CloseButton setting asks, and closes orlo's popup when the user works with
// the taskbar itself; and when the taskbar was raised, moved, shown, hidden
// or repainted, it has the bar items follow it. Installed at start, removed
// by ReleaseSystemHooks, so the taskbar is left as found.
#pragma once
#include <windows.h>
#include "common/OptionBits.h"

namespace orlo {

// The close button: the square at the right end of the taskbar's client
// area, as wide as the area is high. The point is in client coordinates.
bool IsInCloseButton(HWND taskbar, POINT point);

LRESULT CALLBACK TaskbarHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Saves the taskbar's procedure, installs the hook and repaints the taskbar;
// when the taskbar's program does not answer yet, again every second for a
// minute.
void InstallTaskbarHook();
// Puts the saved procedure back, if one is saved, and stops trying.
void RemoveTaskbarHook();

}  // namespace orlo
