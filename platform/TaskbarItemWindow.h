// The windows that programs lay into the system taskbar. On the device they
// are child windows of "HHTaskBar". Here a child window of another
// process's window gets no drawing surface (everything it paints is lost),
// so over a taskbar of another process the window is an owned, topmost,
// never-activated popup kept exactly over the same place instead; over a
// taskbar of the own process (tests) it is a real child. Either way
// GetParent answers the taskbar, and positions are in the taskbar's client
// coordinates.
#pragma once
#include <windows.h>

#include "platform/Handles.h"

namespace platform {

// A visible window of the class at rect (taskbar client coordinates), with
// param as its creation data; empty without a taskbar or on failure.
UniqueWindow CreateTaskbarItemWindow(HWND taskbar, const wchar_t* className, const RECT& rect, HINSTANCE instance,
                             void* param);

// Moves the window to rect (taskbar client coordinates) without changing
// its z-order; shown or hidden. A popup placed shown stays off the screen
// while the taskbar is hidden.
void PlaceTaskbarItemWindow(HWND window, const RECT& rect, bool show);

// Keeps a popup with its taskbar as a child would be kept: hidden while the
// taskbar is hidden; shown (when placed shown) while it is shown, and
// brought right above it whenever the taskbar lies above it. Called when
// the taskbar was raised, moved, shown, hidden or repainted. Nothing for a
// real child, or a popup already where it belongs.
void KeepWithTaskbar(HWND window);

}  // namespace platform
