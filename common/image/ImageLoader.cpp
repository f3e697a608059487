// Images: the process's image loader, the bar text font and picture
// fitting (see ImageLoader.h).
#include "common/image/ImageLoader.h"

#include <cmath>

#include "platform/ImagingFactory.h"
#include "platform/SystemWindows.h"

namespace common {

namespace {

// Empty before the first GetImageLoader and after DestroyImageLoader; a later GetImageLoader makes
// a new loader.
std::unique_ptr<ImageLoader>& LoaderHolder() {
  static std::unique_ptr<ImageLoader> loader;
  return loader;
}

int& IconMarginValue() {
  static int margin = 0;
  return margin;
}

}  // namespace

ImageLoader::ImageLoader() : factory_(platform::ImagingFactory::Create()) {}

ImageLoader::~ImageLoader() = default;

std::unique_ptr<Image> ImageLoader::Load(const wchar_t* path) {
  if (!path) return std::make_unique<GifImage>(std::wstring());
  std::wstring text(path);
  if (DecodesWhenDrawn(text)) return std::make_unique<GifImage>(std::move(text));
  return std::make_unique<FactoryImage>(std::move(text));
}

// With a taskbar client height of 36, 36 * 0.4 = 14.4 is cut to 14; with a system font height of
// 16 the font then asks for -(14 - 0.8) = -13.2, cut to -13. The minus sign asks for a character
// height instead of a cell height. The font is kept once made, so a later change of the taskbar
// does not alter it.
HFONT ImageLoader::BarTextFont() {
  if (barTextFont_) return barTextFont_.get();
  LOGFONTW font{};
  GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(font), &font);
  const LONG systemHeight = font.lfHeight;
  font.lfWeight = FW_BOLD;
  int height = static_cast<int>(static_cast<float>(platform::SystemTaskbarClientHeight()) * 0.4f);
  barTextHeight_ = height != 0 ? height : kDefaultBarTextHeight;
  font.lfHeight = static_cast<LONG>(-(barTextHeight_ - 0.05 * systemHeight));
  barTextFont_.reset(CreateFontIndirectW(&font));
  return barTextFont_.get();
}

ImageLoader& GetImageLoader() {
  auto& loader = LoaderHolder();
  if (!loader) {
    loader = std::make_unique<ImageLoader>();
    IconMarginValue() = GetSystemMetrics(SM_CXICON) <= 32 ? 7 : 14;
  }
  return *loader;
}

ImageLoader* FindImageLoader() { return LoaderHolder().get(); }

void DestroyImageLoader() { LoaderHolder().reset(); }

int IconMargin() { return IconMarginValue(); }

HFONT BarTextFont() { return GetImageLoader().BarTextFont(); }

int BarTextHeight() { return GetImageLoader().BarTextHeight(); }

// MulDiv rounds to the nearest integer and gives -1 on overflow, which the lower bound of 1
// rejects. For 200 by 100 in a 50 by 50 box, full height would need width 100, too wide, so the
// height becomes 25 and the result is 50 by 25. For 1000 by 1 that height rounds to 0, which gives
// 0 by 0.
SIZE FitImageSize(int width, int height, int maxWidth, int maxHeight) {
  if (width == 0 || height == 0) return {0, 0};
  int w = MulDiv(width, maxHeight, height);
  if (w >= 1 && w <= maxWidth) return {w, maxHeight};
  int h = MulDiv(height, maxWidth, width);
  if (h >= 1 && h <= maxHeight) return {maxWidth, h};
  return {0, 0};
}

SIZE FitImageSize(const platform::ImagingImage& image, int maxWidth, int maxHeight) {
  return FitImageSize(static_cast<int>(image.Width()), static_cast<int>(image.Height()), maxWidth, maxHeight);
}

}  // namespace common
