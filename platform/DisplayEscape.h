// ExtEscape on a device context. The simulated display answers the
// backlight escape (BacklightHardware.h) itself; other escapes go to the
// system's ExtEscape.
#pragma once
#include <windows.h>

namespace platform {

// As ExtEscape: > 0 when the escape was done, 0 when it is not supported,
// < 0 on error.
int DisplayExtEscape(HDC dc, int escape, int inputSize, const void* input, int outputSize, void* output);

}  // namespace platform
