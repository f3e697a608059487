// The checks in front of every image decoder: well-formed pictures of each
// format pass with their size, each hostile file is refused from its
// header, and the shell's image-file loader decodes none of them (and
// survives the whole file among them).
#include <gtest/gtest.h>
#include <objbase.h>
#include <wincodec.h>

#include <string>

#include "HostileImages.h"
#include "platform/Handles.h"
#include "platform/ImageCheck.h"
#include "platform/ImageFile.h"

namespace {

using hostile_images::Bytes;

// Encode creates its WIC factory through COM. The scope comes first in a test, so it is destroyed
// last, after the objects declared below it.
struct ComScope {
  ComScope() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComScope() { CoUninitialize(); }
};

// GetTempPathW ends the directory with a backslash, so the name can be appended directly.
std::wstring TempPath(const std::wstring& name) {
  wchar_t dir[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  return std::wstring(dir) + name;
}

// CREATE_ALWAYS empties an existing file, so a short image is not followed by bytes of the longer
// one written there before. A partial write counts as failure.
bool WriteFileBytes(const std::wstring& path, const Bytes& bytes) {
  platform::UniqueFile file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

TEST(ImageCheck, WellFormedPicturesPassWithTheirSize) {
  ComScope com;
  // The encoded pictures have unequal sides, so a check that swapped width and height would fail
  // here.
  struct Case {
    const char* name;
    Bytes bytes;
    platform::ImageFormat format;
    uint32_t width, height;
  } cases[] = {
      {"PNG", hostile_images::Encode(GUID_ContainerFormatPng, 7, 5), platform::ImageFormat::kPng, 7, 5},
      {"JPEG", hostile_images::Encode(GUID_ContainerFormatJpeg, 9, 3), platform::ImageFormat::kJpeg, 9, 3},
      {"BMP", hostile_images::Encode(GUID_ContainerFormatBmp, 5, 6), platform::ImageFormat::kBmp, 5, 6},
      {"GIF with a global table", hostile_images::SmallGif(), platform::ImageFormat::kGif, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Encode reports failure as an empty result; stopping here tells a broken encoder apart from a
    // broken check.
    ASSERT_FALSE(c.bytes.empty());
    auto header = platform::CheckImageBytes(c.bytes);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->format, c.format);
    EXPECT_EQ(header->width, c.width);
    EXPECT_EQ(header->height, c.height);
  }
}

TEST(ImageCheck, HostileFilesAreRefusedFromTheirHeader) {
  ComScope com;
  for (const auto& fixture : hostile_images::Fixtures()) {
    ASSERT_FALSE(fixture.bytes.empty()) << fixture.name;
    // Works both ways: refused fixtures must give no header, while the run-length BMP, marked as
    // not refused, must give one.
    EXPECT_EQ(platform::CheckImageBytes(fixture.bytes).has_value(), !fixture.refused) << fixture.name;
  }
  Bytes empty;
  EXPECT_FALSE(platform::CheckImageBytes(empty).has_value());
  // Not empty, but it starts with no image signature.
  Bytes text{'h', 'e', 'l', 'l', 'o'};
  EXPECT_FALSE(platform::CheckImageBytes(text).has_value());
}

TEST(ImageCheck, TheLimitIsPixelsInAll) {
  // 2048 x 2048 and 4096 x 1024 are both 4194304 pixels, so the shape does not matter. One more
  // column, 2049 x 2048, makes 4196352 and is too many.
  EXPECT_TRUE(platform::IsDrawableSize(2048, 2048));
  EXPECT_TRUE(platform::IsDrawableSize(4096, 1024));
  EXPECT_TRUE(platform::IsDrawableSize(1, 1));
  EXPECT_FALSE(platform::IsDrawableSize(2049, 2048));
  EXPECT_FALSE(platform::IsDrawableSize(0, 10));
  EXPECT_FALSE(platform::IsDrawableSize(100000, 100000));
  // The product is 2^64, which would wrap to 0 in 64-bit arithmetic and look small.
  EXPECT_FALSE(platform::IsDrawableSize(1ull << 32, 1ull << 32)) << "no wrap-around of the product";
}

TEST(ImageCheck, AStreamOverBytesReadsNothingBeyondThem) {
  const Bytes bytes{1, 2, 3, 4};
  platform::ComPtr<IStream> stream = platform::StreamOverBytes(bytes.data(), bytes.size());
  ASSERT_TRUE(stream);
  LARGE_INTEGER beyond{};
  // Seeking past the end has to succeed; it is the read from there that must deliver nothing.
  beyond.QuadPart = 0x7FFFFFFF;
  ASSERT_TRUE(SUCCEEDED(stream->Seek(beyond, STREAM_SEEK_SET, nullptr)));
  BYTE buffer[64];
  // Starts at a value the stream could not deliver, so the 0 expected below must have been written
  // by Read.
  ULONG read = 99;
  stream->Read(buffer, sizeof(buffer), &read);
  EXPECT_EQ(read, 0u);
  LARGE_INTEGER start{};
  // The stream must still be usable after the seek beyond its end: the 64-byte request now yields
  // just the 4 bytes there are.
  ASSERT_TRUE(SUCCEEDED(stream->Seek(start, STREAM_SEEK_SET, nullptr)));
  stream->Read(buffer, sizeof(buffer), &read);
  ASSERT_EQ(read, 4u);
  EXPECT_EQ(Bytes(buffer, buffer + 4), bytes);
}

TEST(ImageCheck, TheShellLoaderDecodesNoHostileFile) {
  ComScope com;
  // All fixtures are written under this one .gif name, so for the BMP, PNG and JPEG ones the
  // extension does not match the content.
  const std::wstring path = TempPath(L"hostile-image.gif");
  for (const auto& fixture : hostile_images::Fixtures()) {
    ASSERT_TRUE(WriteFileBytes(path, fixture.bytes));
    platform::UniqueBitmap bitmap = platform::LoadImageFile(path);
    // The fixture that is not refused is loaded too, but either outcome is accepted; the point is
    // that the call returns.
    if (fixture.refused) {
      EXPECT_FALSE(bitmap) << fixture.name;
    }
  }
  // The counter-check: without it, a loader that failed on every file would pass the loop above.
  ASSERT_TRUE(WriteFileBytes(path, hostile_images::SmallGif()));
  platform::UniqueBitmap bitmap = platform::LoadImageFile(path);
  ASSERT_TRUE(bitmap) << "a whole GIF still loads";
  BITMAP info{};
  GetObjectW(bitmap.get(), sizeof(info), &info);
  EXPECT_EQ(info.bmWidth, 1);
  EXPECT_EQ(info.bmHeight, 1);
  DeleteFileW(path.c_str());
}

}  // namespace
