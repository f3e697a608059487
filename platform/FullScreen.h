// The shell's full-screen call: a program asks for the system taskbar to
// be hidden while its window is in front (a game, a video, a reader), and
// for it back. On the device the shell keeps the request: the taskbar is
// hidden whenever that window is the foreground window, shown again for any
// other one, and for good when the window asks for it or is gone.
#pragma once
#include <windows.h>

namespace platform {

inline constexpr DWORD kFullScreenShowTaskbar = 0x0001;
inline constexpr DWORD kFullScreenHideTaskbar = 0x0002;
// Accepted and ignored by the simulated device: the input panel button
// and the start icon stay as they are.
inline constexpr DWORD kFullScreenShowSipButton = 0x0004;
inline constexpr DWORD kFullScreenHideSipButton = 0x0008;
inline constexpr DWORD kFullScreenShowStartIcon = 0x0010;
inline constexpr DWORD kFullScreenHideStartIcon = 0x0020;

// Hands the request for the window to the shell (posted: the shell's
// taskbar acts on it as it gets to it). False without a window, without a
// shell, or when the request could not be handed over.
bool SetFullScreen(HWND window, DWORD state);

}  // namespace platform
