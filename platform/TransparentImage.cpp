// Platform layer: the colour-keyed image copy over TransparentBlt.
#include "platform/TransparentImage.h"

#include "platform/Handles.h"

namespace platform {

bool TransparentImage(HDC destination, int x, int y, int width, int height, HBITMAP source, int sourceX,
                      int sourceY, int sourceWidth, int sourceHeight, COLORREF key) {
  if (!destination || !source || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return false;
  UniqueMemoryDc memory(CreateCompatibleDC(destination));
  if (!memory) return false;
  SelectScope select(memory.get(), source);
  return TransparentBlt(destination, x, y, width, height, memory.get(), sourceX, sourceY, sourceWidth, sourceHeight,
                        key) != FALSE;
}

}  // namespace platform
