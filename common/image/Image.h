// Images (shared by orlo and orlocfg): the image objects every part of
// the programs loads and draws. A FactoryImage decodes PNG, JPEG and BMP
// through the imaging factory and draws with the file's own alpha; a
// GifImage decodes through the shell's image-file loader and draws with the
// colour key 0x0001FF01 (red 1, green 255, blue 1 is transparent); a
// FileIconImage draws the shell icon of a file or program.
//
// An image whose file is missing has no picture, draws nothing, keeps the
// size 16 by 16 and tries to read its file again on every Draw.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "common/image/BitmapCanvas.h"
#include "platform/Handles.h"

namespace platform {
class ImagingImage;
}

namespace common {

inline constexpr int kDefaultImageSide = 16;
// Kind of every file image; file icons report their size flag instead.
inline constexpr int kFileImageKind = 3;
// Size flags of file icons (and of Draw): large or small shell icon, or
// (Draw only) the size the icon has now.
inline constexpr int kSmallIcon = 0;
inline constexpr int kLargeIcon = 1;
inline constexpr int kCurrentIconSize = -1;
// The colour a GIF marks its transparent pixels with.
inline constexpr COLORREF kGifColorKey = 0x0001FF01;

class Image {
 public:
  Image() = default;
  explicit Image(std::wstring path) : path_(std::move(path)) {}
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  virtual ~Image() = default;

  // Draws at full size with the top-left corner at (x, y). The size flag
  // matters to file icons only (kLargeIcon, kSmallIcon or kCurrentIconSize).
  virtual void Draw(HDC dc, int x, int y, int sizeFlag = kCurrentIconSize) = 0;
  // Frame `frame` of `count` equal-width frames side by side, at (x, y).
  // Factory images only; the others draw nothing.
  virtual void DrawFrames(HDC /*dc*/, int /*x*/, int /*y*/, int /*frame*/, int /*count*/) {}
  virtual SIZE GetSize() const { return {width_, height_}; }
  virtual void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  virtual const std::wstring& GetPath() const { return path_; }
  // Reads the picture from the file; false when that failed.
  virtual bool Load() = 0;
  virtual int Kind() const { return kFileImageKind; }
  // The imaging-factory picture of a factory image; null for the others.
  virtual platform::ImagingImage* NativeImage() const { return nullptr; }
  // Frame `frame` of a horizontal strip of square frames as high as the
  // picture, at (x, y). Factory images only.
  virtual void DrawStripFrame(HDC /*dc*/, int /*x*/, int /*y*/, int /*frame*/) {}

 protected:
  int width_ = kDefaultImageSide;
  int height_ = kDefaultImageSide;
  std::wstring path_;
};

// PNG, JPEG, BMP: decoded at construction through the process's imaging
// factory (ImageLoader). Draw blends from a copy of the picture made at the
// size it is drawn at and kept in a DC of its own, so a repaint costs one
// AlphaBlend: no DC selection and no scaling on every draw.
class FactoryImage : public Image {
 public:
  // Reads the file at once; a file that cannot be read leaves no picture.
  explicit FactoryImage(std::wstring path);
  // Wraps a picture already decoded (a contact photo, a thumbnail).
  explicit FactoryImage(std::shared_ptr<platform::ImagingImage> picture);
  // Wraps a picture decoded from the file at path (shared with other
  // images of the same file): it draws and reads the file again as one
  // that decoded it itself.
  FactoryImage(std::wstring path, std::shared_ptr<platform::ImagingImage> picture);
  ~FactoryImage() override;

  void Draw(HDC dc, int x, int y, int sizeFlag = kCurrentIconSize) override;
  void DrawFrames(HDC dc, int x, int y, int frame, int count) override;
  bool Load() override;
  platform::ImagingImage* NativeImage() const override { return picture_.get(); }
  void DrawStripFrame(HDC dc, int x, int y, int frame) override;

 private:
  // Draws the source rectangle (in pixels of the picture) at (x, y), unscaled.
  void DrawPart(HDC dc, int x, int y, const RECT& source);
  void TakeSizeOfPicture();
  // The picture as drawn at width_ by height_ onto transparent pixels, made
  // again when the picture or the size changed; null when it cannot be made.
  const BitmapCanvas* DrawnPicture();

  std::shared_ptr<platform::ImagingImage> picture_;
  std::unique_ptr<BitmapCanvas> drawn_;
  // The picture the copy was made from; weak, so a picture made later at
  // the same address is never taken for it.
  std::weak_ptr<platform::ImagingImage> drawnFrom_;
};

// GIF: decoded on first Draw by the shell's image-file loader; pixels of
// the colour key are not drawn. Also the empty image made for no path.
class GifImage : public Image {
 public:
  explicit GifImage(std::wstring path);
  ~GifImage() override;

  void Draw(HDC dc, int x, int y, int sizeFlag = kCurrentIconSize) override;
  bool Load() override;

 private:
  platform::UniqueBitmap bitmap_;
};

// The shell icon of a file or program, large or small by its size flag.
class FileIconImage : public Image {
 public:
  FileIconImage(std::wstring path, int sizeFlag);
  ~FileIconImage() override;

  // Loads the icon again first when sizeFlag asks for the other size.
  void Draw(HDC dc, int x, int y, int sizeFlag = kCurrentIconSize) override;
  bool Load() override;
  int Kind() const override { return sizeFlag_; }

 private:
  platform::UniqueIcon icon_;
  int sizeFlag_;
};

}  // namespace common
