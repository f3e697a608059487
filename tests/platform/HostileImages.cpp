// Test support: hostile image files (see HostileImages.h).
#include "HostileImages.h"

#include <objbase.h>
#include <wincodec.h>

#include <cstring>

#include "platform/ComPtr.h"

namespace hostile_images {

namespace {

using platform::ComPtr;

// Overwrites four bytes with the lowest first, as BMP stores its fields: 0x01020304 becomes 04 03
// 02 01. The buffer is not grown, so at + 3 must lie inside it.
void PutLe32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (8 * i));
}
// Highest byte first, as PNG stores its fields: 100000 (0x000186A0) becomes 00 01 86 A0.
void PutBe32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (24 - 8 * i));
}
void PutBe16(Bytes& b, size_t at, uint32_t v) {
  b[at] = static_cast<BYTE>(v >> 8);
  b[at + 1] = static_cast<BYTE>(v);
}

// The CRC-32 that PNG chunks carry, worked out bit by bit. 0u - (crc & 1) is all ones when the low
// bit is set and zero otherwise, so the polynomial is applied without a branch.
uint32_t Crc32(const BYTE* data, size_t length) {
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 0; i < length; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
  }
  return ~crc;
}

// A 2 by 2 BMP of 24 bits or (rle8) 8 bits run-length: file and info
// header, a colour table for the 8-bit one, then the pixels.
Bytes Bmp(int32_t height, uint32_t pixelOffset, bool rle8) {
  // 256 entries of 4 bytes, which puts the 8-bit picture's pixels at 54 + 1024 = 1078. The 24-bit
  // one has no table; its two rows of 6 bytes are padded to 8, hence 16 bytes of data.
  const uint32_t table = rle8 ? 256 * 4 : 0;
  Bytes data = rle8 ? Bytes{0xFF, 0x01, 0xFF, 0x01, 0x00, 0x01}  // runs of 255 in rows of 2, end of picture
                    : Bytes(16, 0x7F);
  Bytes b(54 + table);
  b[0] = 'B';
  b[1] = 'M';
  PutLe32(b, 2, static_cast<uint32_t>(b.size() + data.size()));
  // 0 asks for the true offset; any other value is written as given, even if it points far past
  // the end.
  PutLe32(b, 10, pixelOffset ? pixelOffset : 54 + table);
  PutLe32(b, 14, 40);
  PutLe32(b, 18, 2);
  // The cast keeps the bits of a negative height: INT32_MIN is stored as 00 00 00 80.
  PutLe32(b, 22, static_cast<uint32_t>(height));
  b[26] = 1;
  b[28] = rle8 ? 8 : 24;
  PutLe32(b, 30, rle8 ? BI_RLE8 : BI_RGB);
  PutLe32(b, 34, static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

}  // namespace

Bytes Encode(const GUID& container, UINT width, UINT height) {
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              factory.put_void())))
    return {};
  ComPtr<IStream> stream;
  ComPtr<IWICBitmapEncoder> encoder;
  ComPtr<IWICBitmapFrameEncode> frame;
  // SetPixelFormat writes back the format the encoder will really use. If that is not 24-bit BGR,
  // the buffer below would have the wrong layout, so the function gives up.
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put())) ||
      FAILED(factory->CreateEncoder(container, nullptr, encoder.put())) ||
      FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(frame.put(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
      FAILED(frame->SetSize(width, height)) || FAILED(frame->SetPixelFormat(&format)) ||
      format != GUID_WICPixelFormat24bppBGR)
    return {};
  // Rows are rounded up to a multiple of 4 bytes: a width of 5 needs 15 and takes 16, a width of 7
  // needs 21 and takes 24.
  const UINT stride = (width * 3 + 3) / 4 * 4;
  Bytes pixels(stride * height, 0x40);
  // The frame must be committed before the encoder, and the stream holds a finished file only
  // after both.
  if (FAILED(frame->WritePixels(height, stride, static_cast<UINT>(pixels.size()), pixels.data())) ||
      FAILED(frame->Commit()) || FAILED(encoder->Commit()))
    return {};
  STATSTG stat{};
  LARGE_INTEGER start{};
  // Encoding has moved the stream's position, so it goes back to the start before the read.
  // STATFLAG_NONAME spares a name string that would have to be freed.
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return {};
  Bytes bytes(static_cast<size_t>(stat.cbSize.QuadPart));
  ULONG read = 0;
  if (FAILED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) || read != bytes.size()) return {};
  return bytes;
}

Bytes SmallGif() {
  return {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF,
          0xFF, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
}

std::vector<Fixture> Fixtures() {
  std::vector<Fixture> fixtures;
  fixtures.push_back({"GIF without colour table",
                      {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00,
                       0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b}});
  fixtures.push_back({"BMP with pixels at 0x7FFFFFFF", Bmp(2, 0x7FFFFFFF, false)});
  fixtures.push_back({"BMP of height -2^31", Bmp(INT32_MIN, 0, false)});

  Bytes png = Encode(GUID_ContainerFormatPng, 16, 16);
  fixtures.push_back({"PNG cut short", Bytes(png.begin(), png.begin() + static_cast<ptrdiff_t>(png.size() / 2))});

  Bytes jpeg = Encode(GUID_ContainerFormatJpeg, 8, 8);
  // Starts after the two-byte start marker and looks for the baseline frame header, FF C0. Two
  // length bytes and one precision byte follow the marker, so height is at i + 5 and width at i +
  // 7; the loop bound keeps both writes inside the file.
  for (size_t i = 2; i + 9 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      PutBe16(jpeg, i + 5, 16384);
      PutBe16(jpeg, i + 7, 16384);
      break;
    }
  fixtures.push_back({"JPEG claiming 16384x16384", jpeg});

  Bytes wide = Encode(GUID_ContainerFormatPng, 4, 4);
  // The signature and the whole IHDR chunk take 33 bytes. Width is at 16, height at 20 and the
  // checksum at 29, computed over the 4 type and 13 data bytes from 12 on. It is renewed so that
  // the size, not a bad checksum, is what a decoder meets.
  if (wide.size() > 33) {
    PutBe32(wide, 16, 100000);
    PutBe32(wide, 20, 100000);
    PutBe32(wide, 29, Crc32(&wide[12], 17));
  }
  fixtures.push_back({"PNG claiming 100000x100000", wide});
  fixtures.push_back({"RLE8 BMP whose runs outgrow its rows", Bmp(2, 0, true), false});
  return fixtures;
}

}  // namespace hostile_images
