// A 32-bit top-down DIB section: the pixel buffer that image decoding,
// drawing with alpha and screenshots all work in.
#pragma once
#include <windows.h>

#include "platform/Handles.h"

namespace platform {

// A width × height bitmap of BGRA pixels, row 0 at the top; bits receives
// the pixels (null, and an empty bitmap, on failure, for a side of 0 or
// less, or for more than kMaxDibPixels pixels).
inline constexpr long long kMaxDibPixels = 16384ll * 16384ll;
UniqueBitmap CreateDib32(LONG width, LONG height, void*& bits);

}  // namespace platform
