// Platform layer: the imaging factory over WIC (see ImagingFactory.h).
#include "platform/ImagingFactory.h"

#include <wincodec.h>

#include <algorithm>
#include <cmath>

#include "platform/ComPtr.h"
#include "platform/Dib.h"
#include "platform/ImageCheck.h"

namespace platform {

namespace {

// Resolutions come from the picture and may be zero or nonsense. NaN fails both comparisons and so
// becomes 96 too. The lower bound of 1 keeps dpi * 100 a nonzero divisor in GetPhysicalDimension.
double SaneDpi(double dpi) { return (dpi >= 1.0 && dpi <= 10000.0) ? dpi : 96.0; }

// Computes value * numerator / denominator in double, because the product can exceed a LONG, and
// rounds halves away from zero. A zero denominator gives 0.
LONG Scale(LONG value, LONG numerator, LONG denominator) {
  if (denominator == 0) return 0;
  return static_cast<LONG>(std::lround(static_cast<double>(value) * numerator / denominator));
}


}  // namespace

// ---- ImagingImage ----

ImagingImage::ImagingImage(std::shared_ptr<const ImagingFactory> factory, ImagingImageInfo info, UniqueBitmap bitmap,
                           void* bits)
    : factory_(std::move(factory)), info_(info), bitmap_(std::move(bitmap)), bits_(bits) {}

ImagingImage::~ImagingImage() = default;

SIZE ImagingImage::GetPhysicalDimension() const {
  // Both factors are multiplied by 100 so that two decimals of the resolution survive the cast to
  // LONG. For 100 pixels at 96 dpi this is 100 * 254000 / 9600 = 2645.83, rounded to 2646.
  return {Scale(static_cast<LONG>(info_.width), kHimetricPerInch * 100, static_cast<LONG>(info_.dpiX * 100)),
          Scale(static_cast<LONG>(info_.height), kHimetricPerInch * 100, static_cast<LONG>(info_.dpiY * 100))};
}

// Scales by the rounded physical size rather than by the resolution, so the right and bottom edges
// of the picture land exactly on GetPhysicalDimension.
RECT ImagingImage::PixelsToPhysical(const RECT& pixels) const {
  SIZE physical = GetPhysicalDimension();
  LONG w = static_cast<LONG>(info_.width), h = static_cast<LONG>(info_.height);
  return {Scale(pixels.left, physical.cx, w), Scale(pixels.top, physical.cy, h), Scale(pixels.right, physical.cx, w),
          Scale(pixels.bottom, physical.cy, h)};
}

// Inverse of PixelsToPhysical over the same rounded size: with 100 pixels spanning 2646 units,
// 1323 gives pixel 50. A tiny picture at a high resolution can round to a physical size of 0; its
// coordinates then all become 0 and Draw returns false.
RECT ImagingImage::PhysicalToPixels(const RECT& physical) const {
  SIZE size = GetPhysicalDimension();
  LONG w = static_cast<LONG>(info_.width), h = static_cast<LONG>(info_.height);
  return {Scale(physical.left, w, size.cx), Scale(physical.top, h, size.cy), Scale(physical.right, w, size.cx),
          Scale(physical.bottom, h, size.cy)};
}

bool ImagingImage::Draw(HDC dc, const RECT& destination, const RECT* sourcePhysical) const {
  RECT source = sourcePhysical ? PhysicalToPixels(*sourcePhysical)
                               : RECT{0, 0, static_cast<LONG>(info_.width), static_cast<LONG>(info_.height)};
  return DrawPixels(dc, destination, source);
}

bool ImagingImage::DrawPixels(HDC dc, const RECT& destination, const RECT& sourcePixels) const {
  // The blend only takes source rectangles inside the picture.
  RECT source{std::max<LONG>(sourcePixels.left, 0), std::max<LONG>(sourcePixels.top, 0),
              std::min<LONG>(sourcePixels.right, static_cast<LONG>(info_.width)),
              std::min<LONG>(sourcePixels.bottom, static_cast<LONG>(info_.height))};
  // Also reached when the requested part lies wholly outside the picture. A partly outside one is
  // only clipped, and what remains is stretched over the full destination.
  if (source.right <= source.left || source.bottom <= source.top) return false;
  if (destination.right <= destination.left || destination.bottom <= destination.top) return false;
  // One memory DC per thread serves every draw: making one per draw cost
  // more than the blend of a small icon.
  thread_local UniqueMemoryDc memory(CreateCompatibleDC(nullptr));
  if (!memory) return false;
  // The memory DC outlives this call while the bitmap belongs to this image, and GDI cannot delete
  // a bitmap that is still selected into a DC.
  SelectScope select(memory.get(), bitmap_.get());
  // A constant alpha of 255 leaves the per-pixel alpha in sole charge. AC_SRC_ALPHA expects
  // premultiplied colours, which is the format FromSource converts to.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  return AlphaBlend(dc, destination.left, destination.top, destination.right - destination.left,
                    destination.bottom - destination.top, memory.get(), source.left, source.top,
                    source.right - source.left, source.bottom - source.top, blend) != FALSE;
}

// Wraps the DIB's pixels as a WIC bitmap, scales that and passes it through FromSource, which
// refuses a requested size beyond the drawable limit before allocating a DIB for it.
std::shared_ptr<ImagingImage> ImagingImage::GetThumbnail(UINT width, UINT height) const {
  if (width == 0 || height == 0 || !factory_) return nullptr;
  IWICImagingFactory* wic = factory_->wic_;
  const UINT stride = info_.width * 4;
  ComPtr<IWICBitmap> picture;
  if (FAILED(wic->CreateBitmapFromMemory(info_.width, info_.height, GUID_WICPixelFormat32bppPBGRA, stride,
                                         stride * info_.height, static_cast<BYTE*>(bits_), picture.put())))
    return nullptr;
  ComPtr<IWICBitmapScaler> scaler;
  if (FAILED(wic->CreateBitmapScaler(scaler.put())) ||
      FAILED(scaler->Initialize(picture.get(), width, height, WICBitmapInterpolationModeFant)))
    return nullptr;
  // The thumbnail does not inherit the picture's resolution: at 96 dpi, one 48 pixels wide
  // measures 1270 physical units.
  return factory_->FromSource(scaler.get(), 96.0, 96.0);
}

// ---- ImagingFactory ----

std::shared_ptr<ImagingFactory> ImagingFactory::Create() {
  IWICImagingFactory* wic = nullptr;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(&wic))) ||
      !wic)
    return nullptr;
  // The constructor is private, so make_shared cannot reach it. The shared_ptr is required, since
  // FromSource calls shared_from_this, and the factory takes over the reference obtained above.
  return std::shared_ptr<ImagingFactory>(new ImagingFactory(wic));
}

ImagingFactory::~ImagingFactory() {
  if (wic_) wic_->Release();
}

// The common last step for decoded files and thumbnails: converts the source to premultiplied BGRA
// and copies it into a DIB that the new image owns.
std::shared_ptr<ImagingImage> ImagingFactory::FromSource(IWICBitmapSource* source, double dpiX, double dpiY) const {
  ComPtr<IWICFormatConverter> converter;
  if (FAILED(wic_->CreateFormatConverter(converter.put())) ||
      FAILED(converter->Initialize(source, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom)))
    return nullptr;
  ImagingImageInfo info;
  if (FAILED(converter->GetSize(&info.width, &info.height)) || info.width == 0 || info.height == 0) return nullptr;
  // Thumbnails and converted pictures are held to the same limit as files.
  if (!IsDrawableSize(info.width, info.height)) return nullptr;
  info.dpiX = SaneDpi(dpiX);
  info.dpiY = SaneDpi(dpiY);
  void* bits = nullptr;
  UniqueBitmap bitmap = CreateDib32(info.width, info.height, bits);
  if (!bitmap) return nullptr;
  // The size check above caps the buffer at 16 MiB, so stride * height fits in a UINT.
  const UINT stride = info.width * 4;
  if (FAILED(converter->CopyPixels(nullptr, stride, stride * info.height, static_cast<BYTE*>(bits)))) return nullptr;
  GdiFlush();
  // Each image holds a reference to its factory, so the WIC pointer GetThumbnail uses stays valid
  // even after the caller drops the factory.
  return std::shared_ptr<ImagingImage>(new ImagingImage(shared_from_this(), info, std::move(bitmap), bits));
}

std::shared_ptr<ImagingImage> ImagingFactory::CreateImageFromBytes(const std::vector<BYTE>& bytes) const {
  ComPtr<IWICBitmapFrameDecode> frame = DecodeCheckedFrame(wic_, bytes);
  if (!frame) return nullptr;
  double dpiX = 96.0, dpiY = 96.0;
  // Both values are reset together, since a failed call may have changed just one.
  if (FAILED(frame->GetResolution(&dpiX, &dpiY))) dpiX = dpiY = 96.0;
  return FromSource(frame.get(), dpiX, dpiY);
}

std::shared_ptr<ImagingImage> ImagingFactory::CreateImageFromFile(const std::wstring& path) const {
  std::vector<BYTE> bytes;
  // An empty file reads successfully as zero bytes; it is refused later, when no format signature
  // matches.
  if (path.empty() || !ReadWholeFile(path, kMaxImageFileBytes, bytes)) return nullptr;
  return CreateImageFromBytes(bytes);
}

std::shared_ptr<ImagingImage> ImagingFactory::CreateImageFromStream(IStream* stream) const {
  std::vector<BYTE> bytes;
  // A null stream fails here as well. The stream is not rewound afterwards, so a second call
  // continues where this one stopped.
  if (!ReadWholeStream(stream, kMaxImageFileBytes, bytes)) return nullptr;
  return CreateImageFromBytes(bytes);
}

}  // namespace platform
