// orlo's window procedure on the system taskbar ("HHTaskBar"): installed at
// start, removed by ReleaseSystemHooks, so the taskbar is left as found.
#pragma once
#include <windows.h>

namespace orlo {

LRESULT CALLBACK TaskbarHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Saves the taskbar's procedure, installs the hook and repaints the taskbar.
void InstallTaskbarHook();
// Puts the saved procedure back, if one is saved.
void RemoveTaskbarHook();

}  // namespace orlo
