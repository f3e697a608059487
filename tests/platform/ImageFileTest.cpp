// The shell's image-file loader: each format the device's skins use is
// written with the system's own encoders, then decoded by the loader, and
// the pixels must come back; missing and damaged files give no bitmap.
#include <gtest/gtest.h>
#include <objbase.h>
#include <wincodec.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ComPtr.h"
#include "platform/Handles.h"
#include "platform/ImageFile.h"

namespace {

using platform::ComPtr;

// Both the encoding in WriteImage and its smart pointers need COM running, so each test opens this
// scope before anything else.
struct ComScope {
  ComScope() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComScope() { CoUninitialize(); }
};

// An even width splits cleanly: columns 0 to 2 are red and 3 to 5 blue. Width and height differ,
// so swapped dimensions would be noticed.
constexpr UINT kWidth = 6, kHeight = 4;

// Left half red, right half blue, as 32-bit BGRA rows.
std::vector<BYTE> TwoColourPixels() {
  // 6 x 4 pixels of 4 bytes make 96 bytes, with no padding between rows.
  std::vector<BYTE> pixels(kWidth * kHeight * 4);
  for (UINT y = 0; y < kHeight; ++y)
    for (UINT x = 0; x < kWidth; ++x) {
      // Pixel (3, 1) is at (1 * 6 + 3) * 4 = 36; as x is not below 3, it is blue.
      BYTE* p = &pixels[(y * kWidth + x) * 4];
      bool left = x < kWidth / 2;
      p[0] = left ? 0 : 255;  // blue
      p[1] = 0;
      p[2] = left ? 255 : 0;  // red
      p[3] = 255;
    }
  return pixels;
}

// The directory already ends in a backslash, which is why none is added.
std::wstring TempPath(const wchar_t* name) {
  wchar_t dir[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  return std::wstring(dir) + name;
}

// Encodes the two-colour picture with the given container format.
bool WriteImage(const std::wstring& path, const GUID& container) {
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              factory.put_void())))
    return false;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapEncoder> encoder;
  ComPtr<IWICBitmapFrameEncode> frame;
  // The order matters and || stops at the first failure: the stream needs its file before the
  // encoder is initialized on it, and a frame must be initialized before its size is set.
  if (FAILED(factory->CreateStream(stream.put())) || FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) ||
      FAILED(factory->CreateEncoder(container, nullptr, encoder.put())) ||
      FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(frame.put(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
      FAILED(frame->SetSize(kWidth, kHeight)))
    return false;
  // The same 32-bit pixels serve every container. The frame is given no pixel format, so fitting
  // the source to what the container can hold is left to WriteSource.
  std::vector<BYTE> pixels = TwoColourPixels();
  ComPtr<IWICBitmap> bitmap;
  if (FAILED(factory->CreateBitmapFromMemory(kWidth, kHeight, GUID_WICPixelFormat32bppBGRA, kWidth * 4,
                                             static_cast<UINT>(pixels.size()), pixels.data(), bitmap.put())))
    return false;
  // Frame first, then encoder: the file is complete only after the encoder's commit, and && keeps
  // a failed step from being followed by the next.
  return SUCCEEDED(frame->WriteSource(bitmap.get(), nullptr)) && SUCCEEDED(frame->Commit()) &&
         SUCCEEDED(encoder->Commit());
}

// The colour of a pixel of the loaded bitmap, as (red, green, blue).
COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  // GetPixel works on a device context, so the bitmap is selected into a memory one. `select` is
  // declared after `dc` and so is destroyed first, while the context still exists.
  platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  platform::SelectScope select(dc.get(), bitmap);
  return GetPixel(dc.get(), x, y);
}

// The smaller value is taken from the larger, so the order of arguments does not matter. Against
// 255, 231 is still near and 230 is not.
bool Near(BYTE a, BYTE b) { return (a > b ? a - b : b - a) <= 24; }  // JPEG is lossy

TEST(ImageFile, DecodesEachFormatOfTheSkins) {
  ComScope com;
  struct Case {
    const wchar_t* name;
    GUID container;
  } cases[] = {{L"orlo-image.png", GUID_ContainerFormatPng},
               {L"orlo-image.gif", GUID_ContainerFormatGif},
               {L"orlo-image.jpg", GUID_ContainerFormatJpeg},
               {L"orlo-image.bmp", GUID_ContainerFormatBmp}};
  for (const auto& c : cases) {
    // Narrows the name character by character for the trace, which is enough because the names are
    // plain ASCII.
    SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
    std::wstring path = TempPath(c.name);
    ASSERT_TRUE(WriteImage(path, c.container));
    platform::UniqueBitmap bitmap(platform::LoadImageFile(path));
    ASSERT_TRUE(bitmap);
    BITMAP info{};
    GetObjectW(bitmap.get(), sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, static_cast<LONG>(kWidth));
    EXPECT_EQ(info.bmHeight, static_cast<LONG>(kHeight)) << "top-down DIBs report a positive height too";
    // Opposite corners, (0, 0) and (5, 3), one in each half and as far as possible from the colour
    // edge, where JPEG blurs most. Mirrored columns or exchanged red and blue would fail.
    COLORREF left = PixelOf(bitmap.get(), 0, 0), right = PixelOf(bitmap.get(), kWidth - 1, kHeight - 1);
    EXPECT_TRUE(Near(GetRValue(left), 255) && Near(GetBValue(left), 0)) << std::hex << left;
    EXPECT_TRUE(Near(GetRValue(right), 0) && Near(GetBValue(right), 255)) << std::hex << right;
    DeleteFileW(path.c_str());
  }
}

TEST(ImageFile, TheDeviceWallpaperLoads) {
  ComScope com;
  // Depends on the machine the test runs on: this file must exist there and measure 480 by 640.
  platform::UniqueBitmap bitmap(platform::LoadImageFile(L"C:\\windows\\wallpaper.png"));
  ASSERT_TRUE(bitmap);
  BITMAP info{};
  GetObjectW(bitmap.get(), sizeof(info), &info);
  EXPECT_EQ(info.bmWidth, 480);
  EXPECT_EQ(info.bmHeight, 640);
}

TEST(ImageFile, MissingEmptyAndDamagedFilesGiveNoBitmap) {
  ComScope com;
  std::wstring empty = TempPath(L"orlo-empty.png"), damaged = TempPath(L"orlo-damaged.png");
  // Opening for writing and closing again leaves a file of zero length.
  FILE* f = _wfopen(empty.c_str(), L"wb");
  ASSERT_NE(f, nullptr);
  fclose(f);
  ASSERT_TRUE(WriteImage(damaged, GUID_ContainerFormatPng));
  {  // keep only the signature and half of the header
    // "r+b" opens the existing file without emptying it, so the cut below keeps its first bytes.
    f = _wfopen(damaged.c_str(), L"r+b");
    ASSERT_NE(f, nullptr);
    // 20 bytes are the 8 of the signature, 4 of chunk length, 4 of chunk type and the 4 of the
    // width; the file ends before the height.
    ASSERT_EQ(_chsize(_fileno(f), 20), 0);
    fclose(f);
  }
  // The last entry is an empty path. EXPECT lets the loop go on after a failure, so each path is
  // tried and the files are still deleted below.
  for (const std::wstring& path : {std::wstring(L"C:\\no\\such\\image.png"), empty, damaged, std::wstring()})
    EXPECT_FALSE(platform::LoadImageFile(path)) << path;
  DeleteFileW(empty.c_str());
  DeleteFileW(damaged.c_str());
}

}  // namespace
