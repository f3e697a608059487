// Platform layer: the device's colour-keyed image copy. Copies a part of a
// bitmap into a DC, stretched to the destination size, leaving out every
// pixel whose colour equals the key.
#pragma once
#include <windows.h>

namespace platform {

// False when the copy could not be made (no bitmap, a bad rectangle).
bool TransparentImage(HDC destination, int x, int y, int width, int height, HBITMAP source, int sourceX,
                      int sourceY, int sourceWidth, int sourceHeight, COLORREF key);

}  // namespace platform
