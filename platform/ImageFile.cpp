/*
 * Loads a picture file into a GDI bitmap, returning an empty bitmap as soon as a step fails. The
 * bytes are read whole and checked, the first frame is wrapped in a converter to premultiplied
 * 32-bit BGRA, and BitmapFromSource copies the converted pixels into a new DIB.
 */
#include "ImageFile.h"

#include <wincodec.h>

#include "ComPtr.h"
#include "Dib.h"
#include "ImageCheck.h"

namespace platform {

namespace {

UniqueBitmap BitmapFromSource(IWICBitmapSource* source) {
  UINT width = 0, height = 0;
  if (FAILED(source->GetSize(&width, &height)) || !IsDrawableSize(width, height)) return {};
  void* bits = nullptr;
  UniqueBitmap bitmap = CreateDib32(static_cast<LONG>(width), static_cast<LONG>(height), bits);
  if (!bitmap) return {};
  // Rows of four-byte pixels need no padding. The drawable limit keeps stride * height at 2048 *
  // 2048 * 4 = 16777216 bytes or less, so the UINT product cannot overflow.
  const UINT stride = width * 4;
  if (FAILED(source->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) return {};
  return bitmap;
}

}  // namespace

UniqueBitmap LoadImageFile(const std::wstring& path) {
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, factory.put_void())))
    return {};
  // Read whole and checked first, as the imaging factory does: no decoder
  // sees a damaged header or a picture larger than the device draws.
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(path, kMaxImageFileBytes, bytes)) return {};
  ComPtr<IWICBitmapFrameDecode> frame = DecodeCheckedFrame(factory.get(), bytes);
  if (!frame) return {};
  ComPtr<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(converter.put())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                                   nullptr, 0.0, WICBitmapPaletteTypeCustom)))
    return {};
  return BitmapFromSource(converter.get());
}

}  // namespace platform
