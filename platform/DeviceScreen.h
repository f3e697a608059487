// Screen measures of the device: its size, its dpi and the height of the
// system taskbar, which scales with the dpi (26 px at 96 dpi).
#pragma once
#include <windows.h>

namespace platform {

int ScreenDpi();
int ScaleForDpi(int pixelsAt96);
SIZE ScreenSize();
int SystemTaskbarHeight();

}  // namespace platform
