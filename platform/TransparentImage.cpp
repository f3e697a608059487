// Platform layer: the colour-keyed image copy over TransparentBlt.
#include "platform/TransparentImage.h"

#include "platform/Handles.h"

namespace platform {

namespace {

// TransparentBlt compares a 32-bit source pixel together with its alpha
// byte, so a decoded picture (opaque: alpha 255) never matches a key. The
// part to copy goes through a 24-bit bitmap first, which has no alpha.
UniqueBitmap WithoutAlpha(HDC reference, HDC source, int x, int y, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap copy(CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  UniqueMemoryDc dc(CreateCompatibleDC(reference));
  if (!copy || !dc) return {};
  SelectScope select(dc.get(), copy.get());
  if (!BitBlt(dc.get(), 0, 0, width, height, source, x, y, SRCCOPY)) return {};
  return copy;
}

bool IsThirtyTwoBit(HBITMAP bitmap) {
  BITMAP info{};
  return GetObjectW(bitmap, sizeof(info), &info) == sizeof(info) && info.bmBitsPixel == 32;
}

}  // namespace

bool TransparentImage(HDC destination, int x, int y, int width, int height, HBITMAP source, int sourceX,
                      int sourceY, int sourceWidth, int sourceHeight, COLORREF key) {
  if (!destination || !source || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return false;
  UniqueMemoryDc memory(CreateCompatibleDC(destination));
  if (!memory) return false;
  SelectScope select(memory.get(), source);
  if (!IsThirtyTwoBit(source))
    return TransparentBlt(destination, x, y, width, height, memory.get(), sourceX, sourceY, sourceWidth,
                          sourceHeight, key) != FALSE;
  UniqueBitmap opaque = WithoutAlpha(destination, memory.get(), sourceX, sourceY, sourceWidth, sourceHeight);
  if (!opaque) return false;
  UniqueMemoryDc opaqueDc(CreateCompatibleDC(destination));
  if (!opaqueDc) return false;
  SelectScope selectOpaque(opaqueDc.get(), opaque.get());
  return TransparentBlt(destination, x, y, width, height, opaqueDc.get(), 0, 0, sourceWidth, sourceHeight, key) !=
         FALSE;
}

}  // namespace platform
