// Images: the image kinds (see Image.h).
#include "common/image/Image.h"

#include <shellapi.h>

#include "common/image/ImageLoader.h"
#include "platform/ImageFile.h"
#include "platform/ImagingFactory.h"
#include "platform/TransparentImage.h"

namespace common {

// ---- FactoryImage ----

FactoryImage::FactoryImage(std::wstring path) : Image(std::move(path)) { Load(); }

FactoryImage::FactoryImage(std::shared_ptr<platform::ImagingImage> picture) : picture_(std::move(picture)) {
  TakeSizeOfPicture();
}

FactoryImage::FactoryImage(std::wstring path, std::shared_ptr<platform::ImagingImage> picture)
    : Image(std::move(path)), picture_(std::move(picture)) {
  TakeSizeOfPicture();
}

FactoryImage::~FactoryImage() = default;

// Leaves the size alone without a picture, so a new image whose file fails stays 16 by 16.
void FactoryImage::TakeSizeOfPicture() {
  if (!picture_) return;
  width_ = static_cast<int>(picture_->Width());
  height_ = static_cast<int>(picture_->Height());
}

bool FactoryImage::Load() {
  if (path_.empty()) return false;
  platform::ImagingFactory* factory = GetImageLoader().Factory();
  if (!factory) return false;
  // Assigned even when decoding fails: the former picture is let go, and the null makes the next
  // draw try the file again.
  picture_ = factory->CreateImageFromFile(path_);
  TakeSizeOfPicture();
  return static_cast<bool>(picture_);
}

// Callers make sure picture_ is set. The copy is keyed by picture and size: after SetSize(32, 32)
// on a 64 by 64 picture the first Draw scales once into a 32 by 32 canvas and later ones reuse it,
// until another size or picture changes the key.
const BitmapCanvas* FactoryImage::DrawnPicture() {
  if (drawn_ && drawnFrom_.lock() == picture_ && drawn_->Width() == width_ && drawn_->Height() == height_)
    return drawn_.get();
  // Dropped before the new copy is made, so a failure leaves no stale one behind.
  drawn_.reset();
  drawnFrom_.reset();
  auto drawn = BitmapCanvas::Transparent32(width_, height_);
  // Blended onto zero, a premultiplied picture keeps its colour and alpha
  // exactly, so blending the copy later gives the picture's own pixels.
  if (!drawn || !picture_->Draw(drawn->dc(), RECT{0, 0, width_, height_})) return nullptr;
  drawn_ = std::move(drawn);
  drawnFrom_ = picture_;
  return drawn_.get();
}

void FactoryImage::Draw(HDC dc, int x, int y, int /*sizeFlag*/) {
  if (!picture_ && !Load()) return;
  if (const BitmapCanvas* drawn = DrawnPicture()) {
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // When the copy or the blend fails, the picture itself is drawn below, scaled to the same
    // rectangle.
    if (AlphaBlend(dc, x, y, width_, height_, drawn->dc(), 0, 0, width_, height_, blend)) return;
  }
  picture_->Draw(dc, RECT{x, y, x + width_, y + height_});
}

// Needs picture_ set, which both callers check first. The factory picture takes its source
// rectangle in physical units, not pixels, hence the conversion; the destination keeps the pixel
// extent, so a size from SetSize has no effect here.
void FactoryImage::DrawPart(HDC dc, int x, int y, const RECT& source) {
  RECT physical = picture_->PixelsToPhysical(source);
  picture_->Draw(dc, RECT{x, y, x + (source.right - source.left), y + (source.bottom - source.top)}, &physical);
}

void FactoryImage::DrawFrames(HDC dc, int x, int y, int frame, int count) {
  if (count <= 0 || frame < 0 || frame >= count) return;
  if (!picture_ && !Load()) return;
  // The division drops the remainder: 100 pixels in 3 frames give 33 each, so frame 2 covers
  // columns 66 to 98 and column 99 is not drawn.
  const LONG frameWidth = static_cast<LONG>(picture_->Width()) / count;
  DrawPart(dc, x, y, RECT{frame * frameWidth, 0, (frame + 1) * frameWidth, static_cast<LONG>(picture_->Height())});
}

void FactoryImage::DrawStripFrame(HDC dc, int x, int y, int frame) {
  if (frame < 0) return;
  if (!picture_ && !Load()) return;
  const LONG side = static_cast<LONG>(picture_->Height());
  DrawPart(dc, x, y, RECT{frame * side, 0, (frame + 1) * side, side});
}

// ---- GifImage ----

GifImage::GifImage(std::wstring path) : Image(std::move(path)) {}

GifImage::~GifImage() = default;

bool GifImage::Load() {
  if (path_.empty()) return false;
  platform::UniqueBitmap bitmap = platform::LoadImageFile(path_);
  if (!bitmap) return false;
  // Replaced only after decoding succeeded, so a failed reload keeps the former bitmap and size.
  bitmap_ = std::move(bitmap);
  BITMAP info{};
  GetObjectW(bitmap_.get(), sizeof(info), &info);
  width_ = info.bmWidth;
  height_ = info.bmHeight;
  return true;
}

void GifImage::Draw(HDC dc, int x, int y, int /*sizeFlag*/) {
  if (!bitmap_ && !Load()) return;
  platform::TransparentImage(dc, x, y, width_, height_, bitmap_.get(), 0, 0, width_, height_, kGifColorKey);
}

// ---- FileIconImage ----

FileIconImage::FileIconImage(std::wstring path, int sizeFlag) : Image(std::move(path)), sizeFlag_(sizeFlag) {
  Load();
}

FileIconImage::~FileIconImage() = default;

bool FileIconImage::Load() {
  icon_.reset();
  if (path_.empty()) return false;
  const bool large = sizeFlag_ == kLargeIcon;
  SHFILEINFOW info{};
  if (!SHGetFileInfoW(path_.c_str(), 0, &info, sizeof(info), SHGFI_ICON | (large ? SHGFI_LARGEICON : SHGFI_SMALLICON)) ||
      !info.hIcon)
    return false;
  // The shell hands over ownership of the icon, so icon_ has to destroy it.
  icon_.reset(info.hIcon);
  width_ = GetSystemMetrics(large ? SM_CXICON : SM_CXSMICON);
  height_ = GetSystemMetrics(large ? SM_CYICON : SM_CYSMICON);
  return true;
}

void FileIconImage::Draw(HDC dc, int x, int y, int sizeFlag) {
  if (sizeFlag != kCurrentIconSize && sizeFlag != sizeFlag_) {
    // Set before Load, which picks the icon size by it.
    sizeFlag_ = sizeFlag;
    Load();
  }
  // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
  if (icon_) DrawIconEx(dc, x, y, icon_.get(), 0, 0, 0, nullptr, DI_NORMAL);
}

}  // namespace common
