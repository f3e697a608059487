// Companion tools: reaching the running bar. A launcher finds orlo's bar
// window and posts it one command; it never starts orlo and never waits.
#pragma once
#include <windows.h>

namespace tools {

// The running bar's window (the first of class "Orlo2"), or null.
HWND FindBar();

// Posts the message with wParam and lParam 0 to the running bar. False,
// doing nothing, when no bar runs.
bool PostToBar(UINT message);

}  // namespace tools
