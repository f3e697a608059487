// Platform layer: 32-bit top-down DIB sections (see Dib.h).
#include "platform/Dib.h"

#include <cstdint>

namespace platform {

UniqueBitmap CreateDib32(LONG width, LONG height, void*& bits) {
  bits = nullptr;
  // Both sides positive and the 32-bit rows within what a DIB can address:
  // a top-down DIB is asked for with the height negated.
  if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > kMaxDibPixels) return {};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) bits = nullptr;
  return bitmap;
}

}  // namespace platform
