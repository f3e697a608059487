// Platform layer: the imaging factory the device offers to programs, over
// WIC. It decodes PNG, JPEG, BMP (and GIF) files or streams into drawable
// images: each image holds its picture as a 32-bit premultiplied DIB and
// draws it alpha-blended with the file's own transparency, whole or a
// source rectangle of it, stretched to any destination rectangle.
//
// Images are shared (std::shared_ptr): a thumbnail or a wrapper keeps what
// it needs alive. COM must be initialised on the calling thread.
#pragma once
#include <windows.h>
#include <objidl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Handles.h"

struct IWICImagingFactory;
struct IWICBitmapSource;

namespace platform {

struct ImagingImageInfo {
  UINT width = 0;
  UINT height = 0;
  double dpiX = 96.0;
  double dpiY = 96.0;
};

// Physical units of images: 0.01 millimetre.
inline constexpr int kHimetricPerInch = 2540;

class ImagingFactory;

class ImagingImage {
 public:
  ImagingImage(const ImagingImage&) = delete;
  ImagingImage& operator=(const ImagingImage&) = delete;
  ~ImagingImage();

  const ImagingImageInfo& GetImageInfo() const { return info_; }
  UINT Width() const { return info_.width; }
  UINT Height() const { return info_.height; }
  // The picture's size in physical units (0.01 mm) at its own resolution.
  SIZE GetPhysicalDimension() const;
  // Draws the picture, or the part of it given in physical units, blended
  // into destination (stretched when the sizes differ). False when the DC
  // refused it.
  bool Draw(HDC dc, const RECT& destination, const RECT* sourcePhysical = nullptr) const;
  // The same with the source rectangle in pixels of the picture.
  bool DrawPixels(HDC dc, const RECT& destination, const RECT& sourcePixels) const;
  // A new image of the picture scaled to width by height; null on failure
  // or for a zero size.
  std::shared_ptr<ImagingImage> GetThumbnail(UINT width, UINT height) const;
  // The decoded picture (32-bit top-down premultiplied DIB); the image keeps
  // owning it.
  HBITMAP Bitmap() const { return bitmap_.get(); }

  // A source rectangle in physical units from one in pixels, and back.
  RECT PixelsToPhysical(const RECT& pixels) const;
  RECT PhysicalToPixels(const RECT& physical) const;

 private:
  friend class ImagingFactory;
  ImagingImage(std::shared_ptr<const ImagingFactory> factory, ImagingImageInfo info, UniqueBitmap bitmap,
               void* bits);

  std::shared_ptr<const ImagingFactory> factory_;
  ImagingImageInfo info_;
  UniqueBitmap bitmap_;
  void* bits_;
};

class ImagingFactory : public std::enable_shared_from_this<ImagingFactory> {
 public:
  // Null when the decoder service cannot be created (COM not initialised).
  static std::shared_ptr<ImagingFactory> Create();
  ImagingFactory(const ImagingFactory&) = delete;
  ImagingFactory& operator=(const ImagingFactory&) = delete;
  ~ImagingFactory();

  // Null when the file is missing, empty or cannot be decoded. Files,
  // streams and bytes are all read whole first and decoded only when they
  // pass CheckImageBytes (platform/ImageCheck.h): damaged headers and
  // pictures larger than the device draws are refused before any decoder
  // sees them.
  std::shared_ptr<ImagingImage> CreateImageFromFile(const std::wstring& path) const;
  // Reads the stream from its current position to its end; null when it
  // cannot be decoded.
  std::shared_ptr<ImagingImage> CreateImageFromStream(IStream* stream) const;
  std::shared_ptr<ImagingImage> CreateImageFromBytes(const std::vector<BYTE>& bytes) const;

 private:
  friend class ImagingImage;
  explicit ImagingFactory(IWICImagingFactory* wic) : wic_(wic) {}
  std::shared_ptr<ImagingImage> FromSource(IWICBitmapSource* source, double dpiX, double dpiY) const;

  IWICImagingFactory* wic_;  // owned reference
};

}  // namespace platform
