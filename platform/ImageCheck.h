// Platform layer: what the device's imaging library checks before it decodes
// anything. Image bytes from files, streams and the address book are read
// whole (within a size limit), their header is checked against their length
// and against the largest picture the device ever draws, and only bytes that
// pass go to a decoder, through a stream that never reads outside them.
//
// The limit: skin images, contact photos and wallpapers are at most a few
// screens large, so a picture of more than 2048 x 2048 pixels in all (16 MiB
// decoded) is refused from its header, however small its file.
#pragma once
#include <windows.h>
#include <objidl.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ComPtr.h"

struct IWICImagingFactory;
struct IWICBitmapFrameDecode;

namespace platform {

inline constexpr uint64_t kMaxImagePixels = 2048ull * 2048ull;
// An uncompressed 32-bit picture of kMaxImagePixels with room for its
// headers; longer files are not read.
inline constexpr size_t kMaxImageFileBytes = 17 * 1024 * 1024;

enum class ImageFormat { kPng, kJpeg, kGif, kBmp };

struct ImageHeader {
  ImageFormat format;
  uint32_t width;
  uint32_t height;
};

// The format the bytes announce by their signature, or none.
std::optional<ImageFormat> SniffImageFormat(const BYTE* bytes, size_t length);

// Whether a picture of width by height is one the device draws: both at
// least 1 and at most kMaxImagePixels in all.
bool IsDrawableSize(uint64_t width, uint64_t height);

// The format and size of an image a decoder can take whole, or none: bytes
// of no known format, a header or structure cut short by the length or
// pointing outside it, a GIF frame without a colour table, a size of 0 or
// beyond IsDrawableSize.
std::optional<ImageHeader> CheckImageBytes(const BYTE* bytes, size_t length);
inline std::optional<ImageHeader> CheckImageBytes(const std::vector<BYTE>& bytes) {
  return CheckImageBytes(bytes.data(), bytes.size());
}

// A read-only stream over a copy of the bytes, at its start; reads beyond
// the end give no bytes.
ComPtr<IStream> StreamOverBytes(const BYTE* bytes, size_t length);

// The whole file, or false when it is missing, unreadable or longer than
// maxBytes.
bool ReadWholeFile(const std::wstring& path, size_t maxBytes, std::vector<BYTE>& bytes);
// The stream from its current position to its end, or false when it cannot
// be read or holds more than maxBytes.
bool ReadWholeStream(IStream* stream, size_t maxBytes, std::vector<BYTE>& bytes);

// The first frame of bytes that pass CheckImageBytes, decoded by the decoder
// of the format they were checked as, and only when the frame's own size is
// drawable too; null otherwise.
ComPtr<IWICBitmapFrameDecode> DecodeCheckedFrame(IWICImagingFactory* wic, const std::vector<BYTE>& bytes);

}  // namespace platform
