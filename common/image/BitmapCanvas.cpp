// A bitmap kept selected into its own memory DC (see BitmapCanvas.h).
#include "common/image/BitmapCanvas.h"

#include "platform/Dib.h"

namespace common {

BitmapCanvas::BitmapCanvas(platform::UniqueBitmap bitmap, platform::UniqueMemoryDc dc, int width, int height)
    : bitmap_(std::move(bitmap)), dc_(std::move(dc)), width_(width), height_(height) {
  previous_ = SelectObject(dc_.get(), bitmap_.get());
}

BitmapCanvas::~BitmapCanvas() {
  if (previous_) SelectObject(dc_.get(), previous_);
}

std::unique_ptr<BitmapCanvas> BitmapCanvas::Take(platform::UniqueBitmap bitmap, HDC like, int width, int height) {
  if (!bitmap) return nullptr;
  platform::UniqueMemoryDc dc(CreateCompatibleDC(like));
  if (!dc) return nullptr;
  std::unique_ptr<BitmapCanvas> canvas(new BitmapCanvas(std::move(bitmap), std::move(dc), width, height));
  if (!canvas->previous_) return nullptr;  // the DC refused the bitmap
  return canvas;
}

std::unique_ptr<BitmapCanvas> BitmapCanvas::Transparent32(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  void* bits = nullptr;
  // A new DIB section's pixels are all zero: transparent black.
  return Take(platform::CreateDib32(width, height, bits), nullptr, width, height);
}

std::unique_ptr<BitmapCanvas> BitmapCanvas::CompatibleWith(HDC dc, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  return Take(platform::UniqueBitmap(CreateCompatibleBitmap(dc, width, height)), dc, width, height);
}

}  // namespace common
