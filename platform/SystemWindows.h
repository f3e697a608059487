// The device shell's own windows, found by class, and reading a window's
// class name. Reading a class name never sends the window a message, so it
// is safe on any program's window, a hung one too.
#pragma once
#include <windows.h>

#include <string>

namespace platform {

inline constexpr wchar_t kSystemTaskbarClass[] = L"HHTaskBar";
inline constexpr wchar_t kTodayWindowClass[] = L"DesktopExplorerWindow";
inline constexpr wchar_t kInputPanelButtonClass[] = L"MS_SIPBUTTON";

// Class names are read into buffers of this length, terminator included;
// a longer name is cut.
inline constexpr int kClassNameUnits = 65;

HWND FindSystemTaskbar();
HWND FindTodayWindow();
// The height of the system taskbar window's client area as it is now; 0
// without a taskbar (DeviceScreen.h gives the height the device makes it).
int SystemTaskbarClientHeight();
// Likewise its client area's width; 0 without a taskbar.
int SystemTaskbarClientWidth();

// The process that made the window; 0 when the window is gone.
DWORD ProcessOf(HWND window);

// The window's class name; empty when the window is gone.
std::wstring ClassNameOf(HWND window);

}  // namespace platform
