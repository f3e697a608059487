// The device's message box: MessageBoxW as the device shows it. The box is
// never wider or taller than the screen; its text wraps inside it, breaking
// a word that is longer than a line (a path, say) rather than cutting it.
// It takes the same owner, texts and MB_ flags as MessageBoxW (buttons,
// default button, icon, MB_TOPMOST, MB_SETFOREGROUND) and answers the same
// IDOK, IDYES, ... values; 0 when no box could be shown.
#pragma once
#include <windows.h>

namespace platform {

// The control id of the box's text (a static control), for programs and
// tests that read it back.
inline constexpr int kMessageBoxTextId = 0xFFFF;

int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

}  // namespace platform
