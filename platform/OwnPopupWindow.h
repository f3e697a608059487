// Sizing a topmost popup window of the calling thread in place, as a list
// that grows or shrinks while it is open does.
#pragma once
#include <windows.h>

namespace platform {

// Gives the window the size, keeping its left and top and keeping it above
// other windows; it is not activated and its owner's order stays. Only for
// windows of the calling thread (the call acts at once). False when the
// window refused.
bool ResizeOwnPopup(HWND window, int width, int height);

}  // namespace platform
