/*
 * Reads screen metrics afresh on each call and scales 96-dpi pixel sizes by the vertical dpi.
 */
#include "DeviceScreen.h"

#include "Handles.h"

namespace platform {

int ScreenDpi() {
  WindowDc screen(nullptr);
  int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
  return dpi > 0 ? dpi : 96;
}

// MulDiv rounds to nearest: 26 at 120 dpi is 32.5, giving 33.
int ScaleForDpi(int pixelsAt96) { return MulDiv(pixelsAt96, ScreenDpi(), 96); }

SIZE ScreenSize() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

int SystemTaskbarHeight() { return ScaleForDpi(26); }

}  // namespace platform
