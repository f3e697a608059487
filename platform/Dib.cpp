// Platform layer: 32-bit top-down DIB sections (see Dib.h).
#include "platform/Dib.h"

namespace platform {

UniqueBitmap CreateDib32(LONG width, LONG height, void*& bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) bits = nullptr;
  return bitmap;
}

}  // namespace platform
