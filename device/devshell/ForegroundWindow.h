// What the shell knows about the foreground window: which window counts as
// the user's current application, and the actions of the close button.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace devshell {

// The foreground window, ignoring the shell's own bars and menus.
HWND UserForegroundWindow();
std::wstring WindowTitle(HWND window);
bool HasOkButton(HWND window);
// The program file of the process that owns the window.
std::wstring WindowProgramPath(HWND window);

// "X": pushes the window behind every other window, the Today screen
// included, and activates the next one, passing over the windows pushed
// back before. Returns the window activated.
HWND PushToBack(HWND window, const std::vector<HWND>& alreadyBack);
// "ok": the window's own OK command.
void SendOk(HWND window);

}  // namespace devshell
