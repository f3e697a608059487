// Skin test on the device: every image of the default skin, as installed on
// the device's C: drive, decodes through the shell's image-file loader (the
// one the bar draws with), the medium image is twice its small twin, and the
// alpha channel survives the decoding.
#include <gtest/gtest.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "platform/Handles.h"
#include "platform/ImageFile.h"

namespace {

// Decodes installed images and compares what comes out with what the folder, a table or the file
// name promises. Decode does the work for all three tests: it loads one path and reports size and
// transparency in a Decoded, with loaded left false on failure. The first test takes its names
// from the small folder, the others from fixed lists. Each test opens a ComScope before it decodes
// anything.
constexpr wchar_t kProgram[] = L"C:\\Program Files\\ZovoDad\\";

// Declared first in each test, so it is destroyed last and COM stays initialised on the thread
// while images are decoded.
struct ComScope {
  ComScope() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComScope() { CoUninitialize(); }
};

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::vector<std::wstring> PngNames(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data;
  // The pattern is appended directly, so the folder must end with a backslash. No match gives an
  // empty list.
  platform::UniqueFind find(FindFirstFileW((folder + L"*.png").c_str(), &data));
  if (!find) return names;
  // FindFirstFileW has already filled in the first entry, so it is stored before the next one is
  // asked for.
  do names.push_back(data.cFileName);
  while (FindNextFileW(find.get(), &data));
  return names;
}

struct Decoded {
  bool loaded = false;
  LONG width = 0, height = 0;
  bool translucent = false;  // some pixel has alpha below 255
};

Decoded Decode(const std::wstring& path) {
  Decoded result;
  platform::UniqueBitmap bitmap(platform::LoadImageFile(path));
  if (!bitmap) return result;
  DIBSECTION dib{};
  // GetObjectW returns the full DIBSECTION size just for a DIB section, the kind of bitmap whose
  // bits can be read directly. Anything else, or a depth other than 32 bits, counts as not loaded.
  if (GetObjectW(bitmap.get(), sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBitsPixel != 32) return result;
  result.loaded = true;
  result.width = dib.dsBm.bmWidth;
  result.height = dib.dsBm.bmHeight;
  const BYTE* pixels = static_cast<const BYTE*>(dib.dsBm.bmBits);
  // At 32 bits a pixel the rows have no padding, so one index runs through the whole image. Alpha
  // is the fourth byte of a pixel, and the first value below 255 ends the search.
  for (LONG i = 0; i < result.width * result.height && !result.translucent; ++i)
    result.translucent = pixels[i * 4 + 3] < 255;
  return result;
}

TEST(SkinImages, EveryFixedImageDecodesWithAlphaAndHasItsMediumTwin) {
  ComScope com;
  const std::wstring small = std::wstring(kProgram) + L"skins\\default\\small\\";
  const std::wstring medium = std::wstring(kProgram) + L"skins\\default\\medium\\";
  std::vector<std::wstring> names = PngNames(small);
  EXPECT_GE(names.size(), 29u) << "the fixed images of the skin";
  for (const std::wstring& name : names) {
    SCOPED_TRACE(Narrow(name));
    Decoded one = Decode(small + name), two = Decode(medium + name);
    ASSERT_TRUE(one.loaded);
    ASSERT_TRUE(two.loaded) << "no medium image";
    EXPECT_EQ(two.width, one.width * 2);
    EXPECT_EQ(two.height, one.height * 2);
    EXPECT_TRUE(one.translucent);
    EXPECT_TRUE(two.translucent);
  }
  // The loop has found a medium image for each small name, so equal counts rule out extra ones.
  EXPECT_EQ(PngNames(medium).size(), names.size()) << "an image only in the medium folder";
}

TEST(SkinImages, TheImagesOfTheDefaultSettingsAndTheMasksDecodeWithAlpha) {
  ComScope com;
  struct Case {
    const wchar_t* name;
    LONG width, height;
  } cases[] = {{L"skins\\winlogo24.png", 24, 24}, {L"skins\\winlogo48.png", 48, 48},
               {L"skins\\notify.png", 72, 24},    {L"skins\\download.png", 24, 24},
               {L"skins\\home24x24.png", 24, 24},
               {L"skins\\startmenu.png", 32, 32}, {L"skins\\taskmanager.png", 32, 32},
               {L"skins\\tabbedpanel.png", 32, 32}, {L"maskwm6.png", 240, 11},
               {L"maskwm6vga.png", 480, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.name));
    Decoded image = Decode(std::wstring(kProgram) + c.name);
    ASSERT_TRUE(image.loaded);
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_TRUE(image.translucent);
  }
}

TEST(SkinImages, TheTodayWatermarkCoversEveryScreen) {
  ComScope com;
  for (const wchar_t* size : {L"240_320", L"320_240", L"480_640", L"640_480"}) {
    std::wstring name = std::wstring(L"C:\\windows\\stwater_") + size + L".png";
    SCOPED_TRACE(Narrow(name));
    Decoded image = Decode(name);
    ASSERT_TRUE(image.loaded);
    // The same text picks the file and states its size: 240_320 means 240 wide and 320 high.
    EXPECT_EQ(std::to_wstring(image.width) + L"_" + std::to_wstring(image.height), size);
  }
}

}  // namespace
