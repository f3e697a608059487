// A bitmap kept selected into a memory DC of its own for its whole life, so
// drawing from it (or into it) costs no SelectObject: what the caches of
// drawn pictures hold. The DC, the bitmap and the selection go together.
#pragma once
#include <windows.h>

#include <memory>

#include "platform/Handles.h"

namespace common {

class BitmapCanvas {
 public:
  // A transparent (all-zero) 32-bit premultiplied top-down bitmap; null
  // when the DIB or the DC cannot be made.
  static std::unique_ptr<BitmapCanvas> Transparent32(int width, int height);
  // A bitmap of the format of what dc draws into; null on failure.
  static std::unique_ptr<BitmapCanvas> CompatibleWith(HDC dc, int width, int height);

  BitmapCanvas(const BitmapCanvas&) = delete;
  BitmapCanvas& operator=(const BitmapCanvas&) = delete;
  ~BitmapCanvas();

  HDC dc() const { return dc_.get(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  BitmapCanvas(platform::UniqueBitmap bitmap, platform::UniqueMemoryDc dc, int width, int height);
  static std::unique_ptr<BitmapCanvas> Take(platform::UniqueBitmap bitmap, HDC like, int width, int height);

  // Declared before the DC: the DC lets go of the bitmap first.
  platform::UniqueBitmap bitmap_;
  platform::UniqueMemoryDc dc_;
  HGDIOBJ previous_ = nullptr;
  int width_;
  int height_;
};

}  // namespace common
