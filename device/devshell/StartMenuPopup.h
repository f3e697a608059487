// The platform's own small start menu: a plain popup menu of the shortcuts
// in the system Start Menu folder, then those of its Programs folder.
#pragma once
#include <windows.h>

namespace devshell {

// Shows the menu below the taskbar and starts the chosen shortcut.
void ShowStartMenu(HWND owner, POINT screenPoint);

}  // namespace devshell
