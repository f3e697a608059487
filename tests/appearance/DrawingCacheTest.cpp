// The kept copies the bar repaints from, on the device's screen (QVGA and
// VGA): a factory image blends from a copy of its picture made at the size
// it is drawn at, and the Skin copies the bar background from one painted
// per size. Both must give the very pixels of drawing without them: every
// real skin image of the device, at its own size and stretched, onto plain
// and gradient backgrounds; the bar background for slices at any offset,
// with and without the real highlight mask, in a flat colour and with a
// taskbar theme pattern. The copies follow the theme, the size and the
// skin, and give back every GDI object they hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "common/appearance/Backgrounds.h"
#include "common/appearance/Skin.h"
#include "common/image/Image.h"
#include "common/image/ImageLoader.h"
#include "common/settings/ProgramFolder.h"
#include "platform/DeviceState.h"
#include "platform/ImagingFactory.h"
#include "platform/ObjectCounts.h"
#include "platform/Registry.h"

namespace {

using namespace appearance_test;
using common::Skin;

// Where the device keeps the programs and the default skin.
constexpr wchar_t kProgramFolder[] = L"C:\\Program Files\\ZovoDad\\";
constexpr COLORREF kMagenta = RGB(255, 0, 255);

bool LargeIcons() { return GetSystemMetrics(SM_CXICON) > 32; }
int BarHeight() { return LargeIcons() ? 52 : 26; }

// Every PNG under folder and its subfolders.
void FindPngs(const std::wstring& folder, std::vector<std::wstring>& found) {
  WIN32_FIND_DATAW data;
  platform::UniqueFind find(FindFirstFileW((folder + L"*").c_str(), &data));
  if (!find) return;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      FindPngs(folder + name + L"\\", found);
    else if (name.ends_with(L".png"))
      found.push_back(folder + name);
  } while (FindNextFileW(find.get(), &data));
}

// The first pixel where the two canvases differ, as text; empty when they
// are the same.
std::string FirstDifference(const Canvas& a, const Canvas& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y))
        return std::to_string(x) + "," + std::to_string(y) + ": " + Hex(a.Pixel(x, y)) + " against " +
               Hex(b.Pixel(x, y));
  return {};
}

// The colour table the bar gradient is painted from; the device's own is
// put back at the end.
class ColorTable {
 public:
  ColorTable() {
    platform::UniqueKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, platform::state::kColor, 0, KEY_READ, key.put()) != ERROR_SUCCESS) return;
    std::string bytes(800, '\0');
    DWORD size = static_cast<DWORD>(bytes.size());
    if (RegQueryValueExW(key.get(), platform::state::kShColor, nullptr, nullptr, reinterpret_cast<BYTE*>(bytes.data()),
                         &size) != ERROR_SUCCESS)
      return;
    bytes.resize(size);
    saved_ = bytes;
  }
  ~ColorTable() {
    if (saved_)
      Write(*saved_);
    else
      platform::RegDeleteValueOf(HKEY_LOCAL_MACHINE, platform::state::kColor, platform::state::kShColor);
  }
  // A: the ends of the bar, B: its middle.
  static void Set(COLORREF a, COLORREF b) {
    std::vector<DWORD> table(48, 0);
    table[5] = table[47] = a;
    table[12] = b;
    table[7] = RGB(255, 255, 255);
    Write(std::string(reinterpret_cast<const char*>(table.data()), table.size() * sizeof(DWORD)));
  }

 private:
  static void Write(const std::string& bytes) {
    platform::UniqueKey key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, platform::state::kColor, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              key.put(), nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key.get(), platform::state::kShColor, 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes.data()),
                   static_cast<DWORD>(bytes.size()));
  }
  std::optional<std::string> saved_;
};

// The Today skin and taskbar theme values the tests set, cleared.
void ClearTodayTheme() {
  platform::RegDeleteValueOf(HKEY_CURRENT_USER, common::kTodayTaskBarKey, common::kTaskBarThemeImage);
  platform::RegDeleteValueOf(HKEY_CURRENT_USER, platform::state::kToday, platform::state::kTodaySkin);
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Today\\Flat");
}

class DrawingCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::SetProgramFolder(kProgramFolder);
    ClearTodayTheme();
  }
  void TearDown() override {
    ClearTodayTheme();
    common::SetProgramFolder(L"");
  }
  // Picture drawing keeps one memory DC per thread from its first draw on;
  // made before objects are counted.
  static void DrawOnce() {
    common::FactoryImage image(std::wstring(kProgramFolder) + L"skins\\default\\small\\phone.png");
    ASSERT_NE(image.NativeImage(), nullptr);
    Canvas canvas(80, 80);
    image.NativeImage()->Draw(canvas.dc(), RECT{0, 0, 10, 10});
  }

  ComScope com;
  ColorTable colors;
};

// ---- images ----

struct Backdrop {
  const char* name;
  std::function<void(Canvas&)> paint;
};

TEST_F(DrawingCacheTest, EverySkinImageDrawsItsOwnPixelsFromItsCopy) {
  std::vector<std::wstring> paths;
  FindPngs(kProgramFolder, paths);
  ASSERT_GE(paths.size(), 40u) << "the device's skin images";

  ColorTable::Set(RGB(0x10, 0x34, 0x6F), RGB(0x3A, 0x6E, 0xBE));
  Skin skin;
  skin.ResetBackgrounds();
  const Backdrop backdrops[] = {
      {"white", [](Canvas& c) { c.Fill(RGB(255, 255, 255)); }},
      {"black", [](Canvas& c) { c.Fill(RGB(0, 0, 0)); }},
      {"bar gradient", [&](Canvas& c) { skin.PaintBackgroundDirect(c.dc(), RECT{0, 0, c.width(), c.height()}); }},
  };
  // Its own size, stretched, shrunk, and out of proportion.
  const std::function<SIZE(SIZE)> sizes[] = {
      [](SIZE s) { return s; },
      [](SIZE s) { return SIZE{s.cx * 2, s.cy * 2}; },
      [](SIZE s) { return SIZE{std::max<LONG>(s.cx / 2, 1), std::max<LONG>(s.cy / 2, 1)}; },
      [](SIZE s) { return SIZE{s.cx + 3, std::max<LONG>(s.cy - 1, 1)}; },
  };
  for (const std::wstring& path : paths) {
    SCOPED_TRACE(std::string(path.begin(), path.end()));
    common::FactoryImage image(path);
    ASSERT_NE(image.NativeImage(), nullptr);
    const SIZE natural = image.GetSize();
    for (const auto& size : sizes) {
      const SIZE drawn = size(natural);
      image.SetSize(drawn.cx, drawn.cy);
      for (const Backdrop& backdrop : backdrops) {
        SCOPED_TRACE(std::string(backdrop.name) + " at " + std::to_string(drawn.cx) + "x" + std::to_string(drawn.cy));
        Canvas uncached(drawn.cx + 6, drawn.cy + 6), cached(drawn.cx + 6, drawn.cy + 6);
        backdrop.paint(uncached);
        ASSERT_TRUE(image.NativeImage()->Draw(uncached.dc(), RECT{3, 2, 3 + drawn.cx, 2 + drawn.cy}));
        // The first draw makes the copy, the second only blends from it.
        for (int draw = 0; draw < 2; ++draw) {
          backdrop.paint(cached);
          image.Draw(cached.dc(), 3, 2);
          ASSERT_EQ(FirstDifference(cached, uncached), "") << "draw " << draw;
        }
      }
    }
  }
}

TEST_F(DrawingCacheTest, AnImageCopyIsMadeOnceAndGivenBack) {
  DrawOnce();
  const long before = platform::GdiObjectsHeld();
  {
    common::FactoryImage image(std::wstring(kProgramFolder) + L"skins\\default\\small\\speaker.png");
    ASSERT_NE(image.NativeImage(), nullptr);
    const long decoded = platform::GdiObjectsHeld();
    Canvas canvas(80, 80);
    const long withCanvas = platform::GdiObjectsHeld();
    for (int i = 0; i < 5; ++i) image.Draw(canvas.dc(), 0, 0);
    EXPECT_EQ(platform::GdiObjectsHeld() - withCanvas, 2) << "one bitmap and one DC for the copy";
    image.SetSize(40, 40);
    for (int i = 0; i < 5; ++i) image.Draw(canvas.dc(), 0, 0);
    EXPECT_EQ(platform::GdiObjectsHeld() - withCanvas, 2) << "the copy at the new size replaces the old one";
    EXPECT_GT(decoded, before);
  }
  EXPECT_EQ(platform::GdiObjectsHeld(), before);
}

// ---- the bar background ----

// The ways the theme paints the bar.
struct Theme {
  const char* name;
  std::function<void()> apply;
  bool mask;
};

TEST_F(DrawingCacheTest, TheBarBackgroundCopyMatchesThePaintingForEverySlice) {
  TempFolder folder;
  Pixels pattern = Solid(5, 3, 0xFF2040A0);
  pattern[0] = 0xFFE0C010;
  pattern[7] = 0xFF00FF00;
  ASSERT_TRUE(WritePng(folder / L"taskbar.png", 5, 3, pattern));
  const Theme themes[] = {
      {"gradient with the skin's highlight", [] { ColorTable::Set(RGB(200, 30, 0), RGB(0, 40, 210)); }, true},
      {"gradient without highlight",
       [] {
         ColorTable::Set(RGB(17, 90, 250), RGB(250, 3, 60));
         common::SetProgramFolder(L"C:\\nowhere\\");
       },
       false},
      {"flat title colour",
       [] {
         platform::RegWriteString(HKEY_CURRENT_USER, platform::state::kToday, platform::state::kTodaySkin, L"Flat");
         platform::RegWriteDword(HKEY_CURRENT_USER, L"Software\\Microsoft\\Today\\Flat", L"Color_TitleFlatCenter",
                                 RGB(10, 90, 30));
       },
       true},
      {"taskbar theme pattern",
       [&] {
         platform::RegWriteString(HKEY_CURRENT_USER, common::kTodayTaskBarKey, common::kTaskBarThemeImage,
                                  folder / L"taskbar.png");
       },
       true},
  };
  const int width = GetSystemMetrics(SM_CXSCREEN), height = BarHeight();
  // Slices as bar items paint them: the whole bar's rectangle in the item's
  // coordinates, so it starts left of the item and may start lower.
  const POINT offsets[] = {{0, 0}, {-37, 0}, {-121, 0}, {-(width - 30), 0}, {3, 2}, {-64, -5}};
  for (const Theme& theme : themes) {
    SCOPED_TRACE(theme.name);
    ClearTodayTheme();
    common::SetProgramFolder(kProgramFolder);
    theme.apply();
    Skin skin;
    skin.ResetBackgrounds();
    skin.BuildBackgrounds();
    ASSERT_EQ(skin.HasMask(), theme.mask);
    for (POINT offset : offsets) {
      SCOPED_TRACE(std::to_string(offset.x) + "," + std::to_string(offset.y));
      const RECT bar{offset.x, offset.y, offset.x + width, offset.y + height};
      Canvas direct(90, height + 4, kMagenta), copied(90, height + 4, kMagenta);
      skin.PaintBackgroundDirect(direct.dc(), bar);
      for (int paint = 0; paint < 2; ++paint) {
        copied.Fill(kMagenta);
        skin.PaintBackground(copied.dc(), bar);
        ASSERT_EQ(FirstDifference(copied, direct), "") << "paint " << paint;
        EXPECT_TRUE(skin.HasBarBackgroundCopy());
      }
    }
  }
}

// Paints the bar the way a bar item does and reads one pixel of it.
COLORREF BarPixel(Skin& skin, int x, int y) {
  Canvas canvas(GetSystemMetrics(SM_CXSCREEN), BarHeight());
  skin.PaintBackground(canvas.dc(), RECT{0, 0, canvas.width(), canvas.height()});
  return canvas.Pixel(x, y);
}

TEST_F(DrawingCacheTest, TheBarBackgroundCopyFollowsTheThemeTheSizeAndThePattern) {
  const int width = GetSystemMetrics(SM_CXSCREEN), lowRow = BarHeight() * 3 / 4;
  ColorTable::Set(RGB(200, 0, 0), RGB(0, 0, 200));
  Skin skin;
  skin.ResetBackgrounds();
  EXPECT_TRUE(Near(BarPixel(skin, 0, lowRow), RGB(200, 0, 0), 4));

  // New system colours (the bar resets the backgrounds on WM_SYSCOLORCHANGE).
  ColorTable::Set(RGB(0, 150, 0), RGB(0, 0, 200));
  skin.ResetBackgrounds();
  EXPECT_FALSE(skin.HasBarBackgroundCopy());
  EXPECT_TRUE(Near(BarPixel(skin, 0, lowRow), RGB(0, 150, 0), 4)) << Hex(BarPixel(skin, 0, lowRow));

  // Another size (the screen turned): painted anew for it, and like the
  // painting of that size.
  const RECT wide{0, 0, width + 80, BarHeight()};
  Canvas direct(width + 80, BarHeight()), copied(width + 80, BarHeight());
  skin.PaintBackgroundDirect(direct.dc(), wide);
  skin.PaintBackground(copied.dc(), wide);
  EXPECT_EQ(FirstDifference(copied, direct), "");
  EXPECT_TRUE(Near(copied.Pixel((width + 80) / 2, lowRow), RGB(0, 0, 200), 4));

  // A taskbar theme image that appears with the next build replaces the
  // gradient at once.
  TempFolder folder;
  ASSERT_TRUE(WritePng(folder / L"taskbar.png", 2, 2, Solid(2, 2, 0xFF123456)));
  platform::RegWriteString(HKEY_CURRENT_USER, common::kTodayTaskBarKey, common::kTaskBarThemeImage,
                           folder / L"taskbar.png");
  skin.BuildBackgrounds();
  ASSERT_TRUE(skin.HasTaskbarThemeBrush());
  EXPECT_EQ(BarPixel(skin, 0, lowRow), RGB(0x12, 0x34, 0x56));
}

TEST_F(DrawingCacheTest, TheBarBackgroundCopyHoldsOneBitmapAndOneDcAndGivesThemBack) {
  ColorTable::Set(RGB(200, 0, 0), RGB(0, 0, 200));
  DrawOnce();
  const long before = platform::GdiObjectsHeld();
  {
    Skin skin;
    skin.ResetBackgrounds();
    Canvas small(100, BarHeight()), large(300, BarHeight());
    const long ready = platform::GdiObjectsHeld();
    for (int i = 0; i < 10; ++i) {
      skin.PaintBackground(small.dc(), RECT{-i, 0, 100, BarHeight()});
      skin.PaintBackground(large.dc(), RECT{0, 0, 300 + i % 2, BarHeight()});
    }
    EXPECT_EQ(platform::GdiObjectsHeld() - ready, 2);
    skin.ResetBackgrounds();
    EXPECT_EQ(platform::GdiObjectsHeld(), ready) << "a reset gives the copy back";
    skin.PaintBackground(small.dc(), RECT{0, 0, 100, BarHeight()});
  }
  EXPECT_EQ(platform::GdiObjectsHeld(), before) << "the Skin gives the copy back";
}

// A 16-bit target dithers the gradient by device position: painted
// straight into it, never copied.
TEST_F(DrawingCacheTest, ADitheringTargetIsPaintedStraight) {
  ColorTable::Set(RGB(200, 30, 0), RGB(0, 40, 210));
  Skin skin;
  skin.ResetBackgrounds();
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 120, -BarHeight(), 1, 16, BI_RGB};
  void* bits = nullptr;
  platform::UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(bitmap && dc);
  platform::SelectScope select(dc.get(), bitmap.get());
  skin.PaintBackground(dc.get(), RECT{-40, 0, 200, BarHeight()});
  EXPECT_FALSE(skin.HasBarBackgroundCopy());
}

}  // namespace
