// Platform layer: checked image bytes (see ImageCheck.h).
#include "platform/ImageCheck.h"

#include <shlwapi.h>
#include <wincodec.h>

#include <climits>
#include <cstring>

#include "platform/Handles.h"

namespace platform {

namespace {

// A bounds-checked reader over the bytes: every read past the end fails and
// leaves the reader failed, so a parser checks once at the end of a step.
class ByteReader {
 public:
  ByteReader(const BYTE* bytes, size_t length, size_t at = 0) : bytes_(bytes), length_(length), at_(at) {}
  bool Has(size_t count) const { return ok_ && at_ <= length_ && count <= length_ - at_; }
  size_t At() const { return at_; }
  size_t Left() const { return ok_ && at_ <= length_ ? length_ - at_ : 0; }
  bool Ok() const { return ok_; }
  void Skip(size_t count) {
    if (!Has(count)) ok_ = false;
    else at_ += count;
  }
  uint32_t U8() { return Take(1) ? bytes_[at_ - 1] : 0; }
  uint32_t Le16() { return Take(2) ? bytes_[at_ - 2] | bytes_[at_ - 1] << 8 : 0; }
  uint32_t Be16() { return Take(2) ? bytes_[at_ - 2] << 8 | bytes_[at_ - 1] : 0; }
  uint32_t Le32() { return Take(4) ? Le16At(at_ - 4) | Le16At(at_ - 2) << 16 : 0; }
  uint32_t Be32() { return Take(4) ? Be16At(at_ - 4) << 16 | Be16At(at_ - 2) : 0; }

 private:
  bool Take(size_t count) {
    if (!Has(count)) return ok_ = false;
    at_ += count;
    return true;
  }
  uint32_t Le16At(size_t i) const { return bytes_[i] | bytes_[i + 1] << 8; }
  uint32_t Be16At(size_t i) const { return bytes_[i] << 8 | bytes_[i + 1]; }

  const BYTE* bytes_;
  size_t length_;
  size_t at_;
  bool ok_ = true;
};

bool StartsWith(const BYTE* bytes, size_t length, const char* signature, size_t count) {
  return length >= count && std::memcmp(bytes, signature, count) == 0;
}

std::optional<ImageHeader> Sized(ImageFormat format, uint64_t width, uint64_t height) {
  if (!IsDrawableSize(width, height)) return std::nullopt;
  return ImageHeader{format, static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
}

// PNG: the IHDR chunk first, then whole chunks up to IEND with image data
// among them; a file cut short anywhere is refused.
std::optional<ImageHeader> CheckPng(const BYTE* bytes, size_t length) {
  ByteReader r(bytes, length, 8);
  if (r.Be32() != 13 || r.Be32() != 0x49484452 /* IHDR */) return std::nullopt;
  const uint32_t width = r.Be32(), height = r.Be32();
  r.Skip(5 + 4);  // depth, colour type, compression, filter, interlace; CRC
  bool data = false;
  while (r.Ok()) {
    const uint32_t size = r.Be32(), type = r.Be32();
    if (!r.Ok() || size > 0x7FFFFFFF) return std::nullopt;
    r.Skip(size);
    r.Skip(4);
    if (!r.Ok()) return std::nullopt;
    if (type == 0x49444154 /* IDAT */) data = true;
    if (type == 0x49454E44 /* IEND */) return data ? Sized(ImageFormat::kPng, width, height) : std::nullopt;
  }
  return std::nullopt;
}

// JPEG: the markers up to the first frame header, each segment inside the
// bytes; a frame of height 0 (given later by a DNL marker) is refused.
std::optional<ImageHeader> CheckJpeg(const BYTE* bytes, size_t length) {
  ByteReader r(bytes, length, 2);
  while (r.Ok()) {
    if (r.U8() != 0xFF) return std::nullopt;
    uint32_t marker = r.U8();
    while (marker == 0xFF && r.Ok()) marker = r.U8();
    if (!r.Ok() || marker == 0xD9 /* EOI */ || marker == 0xDA /* SOS */) return std::nullopt;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    const uint32_t size = r.Be16();
    if (size < 2 || !r.Has(size - 2)) return std::nullopt;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      r.U8();  // precision
      const uint32_t height = r.Be16(), width = r.Be16();
      return r.Ok() ? Sized(ImageFormat::kJpeg, width, height) : std::nullopt;
    }
    r.Skip(size - 2);
  }
  return std::nullopt;
}

// Skips a GIF's chain of data sub-blocks up to its terminator.
bool SkipGifSubBlocks(ByteReader& r) {
  for (uint32_t size = r.U8(); r.Ok() && size != 0; size = r.U8()) r.Skip(size);
  return r.Ok();
}

// GIF: every block up to the trailer inside the bytes, and every frame with
// a colour table of its own or a global one (a decoder has nothing to map
// its indices through otherwise). All frames are decoded at once, so their
// pixels together must be drawable.
std::optional<ImageHeader> CheckGif(const BYTE* bytes, size_t length) {
  ByteReader r(bytes, length, 6);
  const uint32_t width = r.Le16(), height = r.Le16(), flags = r.U8();
  r.Skip(2);  // background, aspect
  const bool globalTable = flags & 0x80;
  if (globalTable) r.Skip(3u << ((flags & 7) + 1));
  uint64_t framePixels = 0;
  bool anyFrame = false;
  while (r.Ok()) {
    const uint32_t block = r.U8();
    if (!r.Ok()) return std::nullopt;
    if (block == 0x3B /* trailer */) break;
    if (block == 0x21 /* extension */) {
      r.U8();  // label
      if (!SkipGifSubBlocks(r)) return std::nullopt;
      continue;
    }
    if (block != 0x2C /* image */) return std::nullopt;
    r.Skip(4);  // left, top
    const uint32_t w = r.Le16(), h = r.Le16(), frameFlags = r.U8();
    const bool localTable = frameFlags & 0x80;
    if (localTable) r.Skip(3u << ((frameFlags & 7) + 1));
    const uint32_t codeSize = r.U8();
    if (!r.Ok() || (!globalTable && !localTable) || codeSize < 2 || codeSize > 8) return std::nullopt;
    if (!IsDrawableSize(w, h)) return std::nullopt;
    framePixels += uint64_t{w} * h;
    if (framePixels > kMaxImagePixels) return std::nullopt;
    if (!SkipGifSubBlocks(r)) return std::nullopt;
    anyFrame = true;
  }
  if (!r.Ok() || !anyFrame) return std::nullopt;
  return Sized(ImageFormat::kGif, width, height);
}

// BMP: a known header, a colour table and pixel data inside the bytes (the
// full rows of an uncompressed picture, the stated size of a run-length one).
std::optional<ImageHeader> CheckBmp(const BYTE* bytes, size_t length) {
  ByteReader r(bytes, length, 10);
  const uint64_t pixelOffset = r.Le32();
  const uint32_t headerSize = r.Le32();
  int64_t width = 0, height = 0;
  uint32_t bitCount = 0, compression = BI_RGB, colours = 0, imageSize = 0, entrySize = 4;
  if (headerSize == 12) {
    width = r.Le16();
    height = r.Le16();
    r.Skip(2);
    bitCount = r.Le16();
    entrySize = 3;
  } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 || headerSize == 124) {
    width = static_cast<int32_t>(r.Le32());
    height = static_cast<int32_t>(r.Le32());
    r.Skip(2);
    bitCount = r.Le16();
    compression = r.Le32();
    imageSize = r.Le32();
    r.Skip(8);  // resolution
    colours = r.Le32();
  } else {
    return std::nullopt;
  }
  if (!r.Ok() || width <= 0 || height == 0 || height == INT32_MIN) return std::nullopt;
  const bool topDown = height < 0;
  const uint64_t rows = static_cast<uint64_t>(topDown ? -height : height);
  if (!IsDrawableSize(static_cast<uint64_t>(width), rows)) return std::nullopt;
  switch (bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return std::nullopt;
  }
  const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
  if (rle && (topDown || bitCount != (compression == BI_RLE8 ? 8u : 4u))) return std::nullopt;
  if (!rle && compression != BI_RGB && compression != BI_BITFIELDS) return std::nullopt;
  const uint64_t maxColours = bitCount <= 8 ? 1ull << bitCount : 0;
  if (colours > maxColours && bitCount <= 8) return std::nullopt;
  if (bitCount <= 8 && colours == 0) colours = static_cast<uint32_t>(maxColours);
  uint64_t tableEnd = 14ull + headerSize + (bitCount <= 8 ? uint64_t{colours} * entrySize : 0);
  if (compression == BI_BITFIELDS && headerSize == 40) tableEnd += 12;
  if (tableEnd > length || pixelOffset < 14ull + headerSize || pixelOffset >= length) return std::nullopt;
  const uint64_t dataBytes = rle ? imageSize : (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4 * rows;
  if (rle && imageSize == 0) return std::nullopt;
  if (dataBytes > length - pixelOffset) return std::nullopt;
  return Sized(ImageFormat::kBmp, static_cast<uint64_t>(width), rows);
}

const GUID& ContainerOf(ImageFormat format) {
  switch (format) {
    case ImageFormat::kPng: return GUID_ContainerFormatPng;
    case ImageFormat::kJpeg: return GUID_ContainerFormatJpeg;
    case ImageFormat::kGif: return GUID_ContainerFormatGif;
    case ImageFormat::kBmp: break;
  }
  return GUID_ContainerFormatBmp;
}

}  // namespace

std::optional<ImageFormat> SniffImageFormat(const BYTE* bytes, size_t length) {
  if (StartsWith(bytes, length, "\x89PNG\r\n\x1A\n", 8)) return ImageFormat::kPng;
  if (StartsWith(bytes, length, "\xFF\xD8\xFF", 3)) return ImageFormat::kJpeg;
  if (StartsWith(bytes, length, "GIF87a", 6) || StartsWith(bytes, length, "GIF89a", 6)) return ImageFormat::kGif;
  if (StartsWith(bytes, length, "BM", 2)) return ImageFormat::kBmp;
  return std::nullopt;
}

bool IsDrawableSize(uint64_t width, uint64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxImagePixels && height <= kMaxImagePixels &&
         width * height <= kMaxImagePixels;
}

std::optional<ImageHeader> CheckImageBytes(const BYTE* bytes, size_t length) {
  if (!bytes) return std::nullopt;
  std::optional<ImageFormat> format = SniffImageFormat(bytes, length);
  if (!format) return std::nullopt;
  switch (*format) {
    case ImageFormat::kPng: return CheckPng(bytes, length);
    case ImageFormat::kJpeg: return CheckJpeg(bytes, length);
    case ImageFormat::kGif: return CheckGif(bytes, length);
    case ImageFormat::kBmp: break;
  }
  return CheckBmp(bytes, length);
}

ComPtr<IStream> StreamOverBytes(const BYTE* bytes, size_t length) {
  static const BYTE kNothing = 0;
  if (length > UINT_MAX) return {};
  // The shell's memory stream keeps its own copy and, unlike a stream on an
  // HGLOBAL, gives no bytes when a decoder seeks past its end.
  ComPtr<IStream> stream;
  *stream.put() = SHCreateMemStream(length ? bytes : &kNothing, static_cast<UINT>(length));
  return stream;
}

bool ReadWholeFile(const std::wstring& path, size_t maxBytes, std::vector<BYTE>& bytes) {
  UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
      static_cast<ULONGLONG>(size.QuadPart) > maxBytes)
    return false;
  bytes.resize(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  if (!bytes.empty() && (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
                         read != bytes.size()))
    return false;
  return true;
}

bool ReadWholeStream(IStream* stream, size_t maxBytes, std::vector<BYTE>& bytes) {
  if (!stream) return false;
  bytes.clear();
  BYTE chunk[16 * 1024];
  for (;;) {
    ULONG read = 0;
    HRESULT hr = stream->Read(chunk, sizeof(chunk), &read);
    if (FAILED(hr) || read > sizeof(chunk)) return false;
    if (read > maxBytes - bytes.size()) return false;
    bytes.insert(bytes.end(), chunk, chunk + read);
    if (read == 0 || hr == S_FALSE) return true;
  }
}

ComPtr<IWICBitmapFrameDecode> DecodeCheckedFrame(IWICImagingFactory* wic, const std::vector<BYTE>& bytes) {
  if (!wic) return {};
  std::optional<ImageHeader> header = CheckImageBytes(bytes);
  if (!header) return {};
  ComPtr<IStream> stream = StreamOverBytes(bytes.data(), bytes.size());
  ComPtr<IWICBitmapDecoder> decoder;
  if (!stream || FAILED(wic->CreateDecoder(ContainerOf(header->format), nullptr, decoder.put())) ||
      FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand)))
    return {};
  ComPtr<IWICBitmapFrameDecode> frame;
  UINT width = 0, height = 0;
  if (FAILED(decoder->GetFrame(0, frame.put())) || FAILED(frame->GetSize(&width, &height)) ||
      !IsDrawableSize(width, height))
    return {};
  return frame;
}

}  // namespace platform
