// Images (shared by orlo and orlocfg): the process's image loader. It
// holds the imaging factory every FactoryImage decodes with and the small
// bold font of the texts drawn on the bar (counts, levels, contact names),
// and makes the image object a path asks for.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "common/image/Image.h"
#include "platform/Handles.h"

namespace platform {
class ImagingFactory;
class ImagingImage;
}  // namespace platform

namespace common {

// Bar text height before the font is built.
inline constexpr int kDefaultBarTextHeight = 8;

class ImageLoader {
 public:
  // Creates the imaging factory (none when it cannot be made: factory
  // images then draw nothing).
  ImageLoader();
  ImageLoader(const ImageLoader&) = delete;
  ImageLoader& operator=(const ImageLoader&) = delete;
  ~ImageLoader();

  // Null when the factory could not be created.
  platform::ImagingFactory* Factory() const { return factory_.get(); }

  // A new image of the kind the path asks for: a GifImage when it contains
  // ".gif" (in small letters), else a FactoryImage; a null path gives an
  // empty GifImage that draws nothing.
  std::unique_ptr<Image> Load(const wchar_t* path);
  std::unique_ptr<Image> Load(const std::wstring& path) { return Load(path.c_str()); }
  // Whether Load makes a GifImage for the path, decoded only when drawn.
  static bool DecodesWhenDrawn(const std::wstring& path) { return path.find(L".gif") != std::wstring::npos; }

  // The bold bar text font, built on first call: its height follows the
  // client height of the system taskbar ("HHTaskBar").
  HFONT BarTextFont();
  // The bar text height in pixels: 8 until the font is built.
  int BarTextHeight() const { return barTextHeight_; }

 private:
  std::shared_ptr<platform::ImagingFactory> factory_;
  platform::UniqueFont barTextFont_;
  int barTextHeight_ = kDefaultBarTextHeight;
};

// The process's loader, created on first call (which also sets the icon
// margin).
ImageLoader& GetImageLoader();
// Null while none exists.
ImageLoader* FindImageLoader();
// Program end: releases the factory and the font.
void DestroyImageLoader();

// The margin the tabbed panel adds to icon sizes: 7 when SM_CXICON is at
// most 32, else 14; set when the loader is created (0 before).
int IconMargin();

// The bar text font of the process's loader (built on first call).
HFONT BarTextFont();
// The bar text height of the process's loader.
int BarTextHeight();

// The size to draw a picture of width by height at inside a box of
// maxWidth by maxHeight keeping its proportions: the full box height when
// the scaled width fits, else the full box width when the scaled height
// fits, else 0 by 0 (also for an empty picture).
SIZE FitImageSize(int width, int height, int maxWidth, int maxHeight);
SIZE FitImageSize(const platform::ImagingImage& image, int maxWidth, int maxHeight);

}  // namespace common
