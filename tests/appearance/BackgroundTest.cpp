// The Skin's backgrounds on the device's screen (QVGA and VGA): theme
// colours read from the Today skin's key and the system colour table, the
// wallpaper or the Today watermark tiled into a screen-sized bitmap, the
// custom colours that replace them, popups filled with the part of the
// background under them, the bar's gradient with its highlight mask and
// bottom lines, and the taskbar theme image as a pattern.
#include <gtest/gtest.h>

#include <vector>

#include "Fixtures.h"
#include "common/appearance/Backgrounds.h"
#include "common/appearance/ColorScheme.h"
#include "common/image/ImageLoader.h"
#include "common/settings/IniFile.h"
#include "common/settings/ProgramFolder.h"
#include "common/appearance/Skin.h"
#include "platform/DeviceState.h"
#include "platform/Registry.h"

namespace {

using namespace appearance_test;
using common::Skin;

constexpr COLORREF kWhite = RGB(255, 255, 255);

int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }
bool LargeIcons() { return GetSystemMetrics(SM_CXICON) > 32; }

void WriteColorTable(const std::vector<DWORD>& table) {
  platform::UniqueKey key;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, platform::state::kColor, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            key.put(), nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key.get(), platform::state::kShColor, 0, REG_BINARY, reinterpret_cast<const BYTE*>(table.data()),
                 static_cast<DWORD>(table.size() * sizeof(DWORD)));
}

// A pixel of a bitmap.
COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  platform::SelectScope select(dc.get(), bitmap);
  return GetPixel(dc.get(), x, y);
}

// Hides the device's own watermarks and clears the registry values the
// backgrounds read, for the test's time.
class BackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    windows = common::WindowsFolder();
    WIN32_FIND_DATAW data;
    platform::UniqueFind find(FindFirstFileW((windows + L"*water*").c_str(), &data));
    if (find) {
      do hidden.push_back(data.cFileName);
      while (FindNextFileW(find.get(), &data));
    }
    for (const auto& name : hidden) MoveFileW((windows + name).c_str(), (windows + name + L".hidden").c_str());
    ClearRegistry();
    folder.MakeFolders(L"settings");
    common::SetProgramFolder(folder.path());
  }
  void TearDown() override {
    for (const wchar_t* name : made) DeleteFileW((windows + name).c_str());
    for (const auto& name : hidden) MoveFileW((windows + name + L".hidden").c_str(), (windows + name).c_str());
    ClearRegistry();
    common::SetProgramFolder(L"");
  }
  static void ClearRegistry() {
    platform::RegDeleteValueOf(HKEY_CURRENT_USER, platform::state::kToday, platform::state::kTodayWall);
    platform::RegDeleteValueOf(HKEY_CURRENT_USER, platform::state::kToday, platform::state::kTodaySkin);
    platform::RegDeleteValueOf(HKEY_CURRENT_USER, common::kTodayTaskBarKey, common::kTaskBarThemeImage);
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, platform::state::kColor);
  }
  // A picture in the Windows folder, removed again at the end.
  void MakeWindowsPicture(const wchar_t* name, int width, int height, const Pixels& pixels) {
    std::wstring path = windows + name;
    if (std::wstring(name).ends_with(L".gif")) {
      // Two rows of bands: index 0 red above, 1 blue below.
      std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) indices[y * width + x] = y < height / 2 ? 0 : 1;
      ASSERT_TRUE(WriteGif(path, width, height, {0xFF0000, 0x0000FF}, indices));
    } else {
      ASSERT_TRUE(WritePng(path, width, height, pixels));
    }
    made.push_back(name);
  }
  // Top half red, bottom half blue.
  static Pixels Bands(int width, int height) {
    Pixels pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels[y * width + x] = y < height / 2 ? 0xFFFF0000 : 0xFF0000FF;
    return pixels;
  }
  // Every tile of a banded picture of this size sits where it should.
  static void ExpectBandTiles(HBITMAP background, int width, int height) {
    for (int y = 0; y < ScreenHeight(); y += height / 2)
      for (int x = 0; x < ScreenWidth(); x += width / 2) {
        const COLORREF expected = (y % height) < height / 2 ? RGB(255, 0, 0) : RGB(0, 0, 255);
        ASSERT_EQ(PixelOf(background, x, y), expected) << x << "," << y;
        const int right = std::min(x + width / 2, ScreenWidth()) - 1, bottom = std::min(y + height / 2, ScreenHeight()) - 1;
        ASSERT_EQ(PixelOf(background, right, bottom), expected) << right << "," << bottom;
      }
  }
  void LoadScheme(const wchar_t* menuBackground) {
    auto root = common::MakeRoot();
    common::IniFile::Parse(*root, std::wstring(L"[Common]\nName=T\nMenuBackground=") + menuBackground + L"\n");
    ASSERT_TRUE(common::IniFile::Save(*root, folder / L"settings\\t.csm"));
    skin.LoadTheme(L"t.csm");
  }

  ComScope com;
  TempFolder folder;
  std::wstring windows;
  std::vector<std::wstring> hidden;
  std::vector<const wchar_t*> made;
  Skin skin;
};

TEST_F(BackgroundTest, ThemeColoursFromTheColourTableAndTheTodaySkin) {
  OSVERSIONINFOW version{sizeof(version)};
  GetVersionExW(&version);
  ASSERT_TRUE(version.dwMajorVersion > 5 || (version.dwMajorVersion == 5 && version.dwMinorVersion >= 2))
      << "the expectations below are those of systems from 5.2 on";
  const int darken = version.dwMinorVersion >= 2 ? 60 : 25;

  // No colour table: colours 0 to 2 keep what they had; 3 and 4 are -1.
  skin.ResetBackgrounds();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(skin.ThemeColor(i), -1) << i;

  std::vector<DWORD> table(48, 0);
  table[5] = 0x050505;
  table[7] = 0x070707;
  table[12] = 0x808080;
  table[47] = 0x90A0B0;
  WriteColorTable(table);
  skin.ResetBackgrounds();
  EXPECT_EQ(skin.ThemeColor(common::kThemeBackgroundB), 0x808080);
  EXPECT_EQ(skin.ThemeColor(common::kThemeBackgroundA), 0x90A0B0);
  EXPECT_EQ(skin.ThemeColor(common::kThemeBand), 0x070707);
  EXPECT_EQ(skin.ThemeColor(common::kThemeTitleFlatCenter), -1);

  // Value "34" overrides colour 1.
  platform::RegWriteDword(HKEY_LOCAL_MACHINE, platform::state::kColor, L"34", 0x343434);
  platform::RegWriteDword(HKEY_LOCAL_MACHINE, platform::state::kColor, L"BaseHue", 100);
  skin.ResetBackgrounds();
  EXPECT_EQ(skin.ThemeColor(common::kThemeBackgroundA), 0x343434);
  EXPECT_EQ(skin.ThemeColor(common::kThemeBaseHue), 100);

  // The Today skin's colours; a command bar colour of 0 with a small base
  // hue darkens colours 0 and 1, clamped at 0.
  platform::RegWriteString(HKEY_CURRENT_USER, platform::state::kToday, platform::state::kTodaySkin,
                           L"\\Windows\\Themes\\Ocean");
  const std::wstring ocean = std::wstring(platform::state::kToday) + L"\\Ocean";
  platform::RegWriteDword(HKEY_CURRENT_USER, ocean.c_str(), L"Color_TitleFlatCenter", 0x112233);
  platform::RegWriteDword(HKEY_CURRENT_USER, ocean.c_str(), L"Color_CommandBar", 0);
  skin.ResetBackgrounds();
  EXPECT_EQ(skin.ThemeColor(common::kThemeTitleFlatCenter), 0x112233);
  EXPECT_EQ(skin.ThemeColor(common::kThemeCommandBar), 0);
  const int darkened = std::max(0x80 - darken, 0);
  EXPECT_EQ(skin.ThemeColor(common::kThemeBackgroundB), darkened | darkened << 8 | darkened << 16);
  const int a = std::max(0x34 - darken, 0);
  EXPECT_EQ(skin.ThemeColor(common::kThemeBackgroundA), a | a << 8 | a << 16);

  // A large base hue leaves them; a removed command bar colour reads -1.
  platform::RegWriteDword(HKEY_LOCAL_MACHINE, platform::state::kColor, L"BaseHue", 300);
  RegDeleteKeyValueW(HKEY_CURRENT_USER, ocean.c_str(), L"Color_CommandBar");
  skin.ResetBackgrounds();
  EXPECT_EQ(skin.ThemeColor(common::kThemeBackgroundB), 0x808080);
  EXPECT_EQ(skin.ThemeColor(common::kThemeCommandBar), -1);
  RegDeleteTreeW(HKEY_CURRENT_USER, ocean.c_str());

  // A short table: the entries it lacks read as 0.
  WriteColorTable(std::vector<DWORD>(8, 0x0A0A0A));
  skin.ResetBackgrounds();
  EXPECT_EQ(skin.ThemeColor(common::kThemeBackgroundB), 0);
  EXPECT_EQ(skin.ThemeColor(common::kThemeBand), 0x0A0A0A);
}

TEST_F(BackgroundTest, TheWallpaperIsTiledOverTheScreen) {
  ASSERT_TRUE(WritePng(folder / L"wall.png", 100, 60, Bands(100, 60)));
  platform::RegWriteString(HKEY_CURRENT_USER, platform::state::kToday, platform::state::kTodayWall, folder / L"wall.png");
  skin.ResetBackgrounds();
  skin.BuildBackgrounds();
  HBITMAP background = skin.BackgroundBitmap();
  ASSERT_NE(background, nullptr);
  BITMAP info{};
  GetObjectW(background, sizeof(info), &info);
  EXPECT_EQ(info.bmWidth, ScreenWidth());
  EXPECT_EQ(info.bmHeight, ScreenHeight());
  EXPECT_EQ(skin.BackgroundImageSize().cx, 100);
  EXPECT_EQ(skin.BackgroundImageSize().cy, 60);
  ExpectBandTiles(background, 100, 60);
  // Built once: a second build keeps the same bitmap; a reset drops it.
  skin.BuildBackgrounds();
  EXPECT_EQ(skin.BackgroundBitmap(), background);
  skin.ResetBackgrounds();
  EXPECT_EQ(skin.BackgroundBitmap(), nullptr);
}

TEST_F(BackgroundTest, TheDeviceWallpaperCoversTheScreenOnce) {
  const std::wstring wallpaper = windows + L"wallpaper.png";
  ASSERT_NE(GetFileAttributesW(wallpaper.c_str()), INVALID_FILE_ATTRIBUTES);
  platform::RegWriteString(HKEY_CURRENT_USER, platform::state::kToday, platform::state::kTodayWall, wallpaper);
  skin.ResetBackgrounds();
  skin.BuildBackgrounds();
  ASSERT_NE(skin.BackgroundBitmap(), nullptr);
  EXPECT_EQ(skin.BackgroundImageSize().cx, 480);
  EXPECT_EQ(skin.BackgroundImageSize().cy, 640);
  auto image = common::GetImageLoader().Load(wallpaper);
  Canvas canvas(ScreenWidth(), ScreenHeight(), kWhite);
  image->Draw(canvas.dc(), 0, 0);
  for (POINT p : {POINT{0, 0}, POINT{ScreenWidth() / 2, ScreenHeight() / 3}, POINT{ScreenWidth() - 1, ScreenHeight() - 1}})
    EXPECT_TRUE(Near(PixelOf(skin.BackgroundBitmap(), p.x, p.y), canvas.Pixel(p.x, p.y), 2)) << p.x << "," << p.y;
}

TEST_F(BackgroundTest, AShortWatermarkIsTiledUnlessATodayWatermarkExists) {
  // A watermark as wide as the screen and half as high (240 by 160 on
  // QVGA): tiled 2 across and 3 down, the extra copies off the bitmap.
  MakeWindowsPicture(L"stwater.gif", ScreenWidth(), ScreenHeight() / 2, {});
  skin.ResetBackgrounds();
  skin.BuildBackgrounds();
  ASSERT_NE(skin.BackgroundBitmap(), nullptr);
  EXPECT_EQ(skin.BackgroundImageSize().cx, ScreenWidth());
  EXPECT_EQ(skin.BackgroundImageSize().cy, ScreenHeight() / 2);
  ExpectBandTiles(skin.BackgroundBitmap(), ScreenWidth(), ScreenHeight() / 2);

  // A Today watermark replaces the short one.
  MakeWindowsPicture(L"Default_tdywater.gif", 30, 30, {});
  skin.ResetBackgrounds();
  skin.BuildBackgrounds();
  EXPECT_EQ(skin.BackgroundImageSize().cx, 30);
  ExpectBandTiles(skin.BackgroundBitmap(), 30, 30);
}

TEST_F(BackgroundTest, ThemeImagesByPlainOrScreenSizeName) {
  const std::wstring sized = L"stwater_" + std::to_wstring(ScreenWidth()) + L"_" + std::to_wstring(ScreenHeight()) + L".png";
  ASSERT_TRUE(WritePng(folder / sized, 4, 4, Solid(4, 4, 0xFF00FF00)));
  EXPECT_NE(common::FindThemeImage(folder.path(), L"stwater", L"png", L"_"), nullptr);
  EXPECT_EQ(common::FindThemeImage(folder.path(), L"stwater", L"png", L"x"), nullptr);
  EXPECT_EQ(common::FindThemeImage(folder.path(), L"stwater", L"jpg", L"_"), nullptr);
  ASSERT_TRUE(WritePng(folder / L"stwater.png", 2, 2, Solid(2, 2, 0xFF00FF00)));
  auto plain = common::FindThemeImage(folder.path(), L"stwater", L"png", L"_");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetSize().cx, 2) << "the plain name first";
  // A file of that name that is no picture counts as none.
  ASSERT_TRUE(WriteBytes(folder / L"tdywater.gif", "not a picture"));
  EXPECT_EQ(common::FindThemeImage(folder.path(), L"tdywater", L"gif", L"_"), nullptr);

  // The device's own watermark, once shown again, fills the screen.
  for (const auto& name : hidden) MoveFileW((windows + name + L".hidden").c_str(), (windows + name).c_str());
  auto watermark = common::ChooseWatermark(windows);
  ASSERT_NE(watermark, nullptr);
  EXPECT_EQ(watermark->GetSize().cx, ScreenWidth());
  EXPECT_EQ(watermark->GetSize().cy, ScreenHeight());
  for (const auto& name : hidden) MoveFileW((windows + name).c_str(), (windows + name + L".hidden").c_str());
}

TEST_F(BackgroundTest, WithoutPicturesOrWithCustomColoursPopupsGetTheMenuBackground) {
  LoadScheme(L"0,128,64");
  platform::UniqueWindow window(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 5, 5, 20, 20, nullptr, nullptr, nullptr, nullptr));
  // Nothing to make a background from.
  skin.ResetBackgrounds();
  skin.BuildBackgrounds();
  EXPECT_EQ(skin.BackgroundBitmap(), nullptr);
  Canvas canvas(20, 20, kWhite);
  skin.FillFromBackground(canvas.dc(), RECT{0, 0, 20, 20}, window.get());
  EXPECT_TRUE(canvas.All(RGB(0, 128, 64)));

  // A wallpaper that is there, with custom colours on: no bitmap is made.
  ASSERT_TRUE(WritePng(folder / L"wall.png", 10, 10, Solid(10, 10, 0xFFFF0000)));
  platform::RegWriteString(HKEY_CURRENT_USER, platform::state::kToday, platform::state::kTodayWall, folder / L"wall.png");
  skin.SetCustomColors(true);
  skin.ResetBackgrounds();
  skin.BuildBackgrounds();
  EXPECT_EQ(skin.BackgroundBitmap(), nullptr);
  canvas.Fill(kWhite);
  skin.FillFromBackground(canvas.dc(), RECT{0, 0, 20, 20}, window.get());
  EXPECT_TRUE(canvas.All(RGB(0, 128, 64)));
  // Off again: the wallpaper is used.
  skin.SetCustomColors(false);
  skin.ResetBackgrounds();
  skin.BuildBackgrounds();
  EXPECT_NE(skin.BackgroundBitmap(), nullptr);
}

TEST_F(BackgroundTest, PopupsShowThePartOfTheBackgroundUnderThem) {
  // Each pixel of the (tiled) wallpaper tells where it is: red x, green y.
  constexpr int kSide = 64;
  Pixels pixels(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) pixels[y * kSide + x] = 0xFF000000 | (x * 4) << 16 | (y * 4) << 8;
  ASSERT_TRUE(WritePng(folder / L"wall.png", kSide, kSide, pixels));
  platform::RegWriteString(HKEY_CURRENT_USER, platform::state::kToday, platform::state::kTodayWall, folder / L"wall.png");
  skin.ResetBackgrounds();
  skin.BuildBackgrounds();
  ASSERT_NE(skin.BackgroundBitmap(), nullptr);
  platform::UniqueWindow window(
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 30, 40, 50, 50, nullptr, nullptr, nullptr, nullptr));
  Canvas canvas(50, 50, kWhite);
  skin.FillFromBackground(canvas.dc(), RECT{10, 5, 40, 45}, window.get());
  EXPECT_EQ(canvas.Pixel(9, 5), kWhite);
  EXPECT_EQ(canvas.Pixel(40, 44), kWhite);
  for (POINT p : {POINT{10, 5}, POINT{39, 44}, POINT{20, 20}}) {
    const int sx = (30 + p.x) % kSide, sy = (40 + p.y) % kSide;
    EXPECT_EQ(canvas.Pixel(p.x, p.y), RGB(sx * 4, sy * 4, 0)) << p.x << "," << p.y;
  }
}

TEST_F(BackgroundTest, TheBarGradientWithItsMaskAndBottomLines) {
  std::vector<DWORD> table(48, 0);
  table[12] = RGB(0, 0, 200);  // B
  table[47] = RGB(200, 0, 0);  // A
  table[7] = RGB(0, 200, 0);
  WriteColorTable(table);
  const int height = LargeIcons() ? 52 : 26, width = ScreenWidth();
  const RECT bar{0, 0, width, height};
  const int lowRow = height * 3 / 4;
  Canvas plain(width, height, kWhite);
  skin.ResetBackgrounds();
  ASSERT_FALSE(skin.HasMask());
  skin.PaintBackground(plain.dc(), bar);
  EXPECT_TRUE(Near(plain.Pixel(0, lowRow), RGB(200, 0, 0), 4)) << Hex(plain.Pixel(0, lowRow));
  EXPECT_TRUE(Near(plain.Pixel(width / 2, lowRow), RGB(0, 0, 200), 4)) << Hex(plain.Pixel(width / 2, lowRow));
  EXPECT_TRUE(Near(plain.Pixel(width - 1, lowRow), RGB(200, 0, 0), 4)) << Hex(plain.Pixel(width - 1, lowRow));
  EXPECT_EQ(plain.Pixel(5, 2), plain.Pixel(5, lowRow)) << "without a mask the upper half is the same gradient";
  for (int x : {0, width / 2, width - 1}) {
    EXPECT_EQ(plain.Pixel(x, height - 1), RGB(0, 0, 0));
    EXPECT_EQ(plain.Pixel(x, height - 2) == RGB(0, 0, 0), LargeIcons()) << "second line only with large icons";
  }

  // The highlight mask over the upper half, short of it by 2 or 4 pixels.
  const wchar_t* maskName = LargeIcons() ? L"maskwm6vga.png" : L"maskwm6.png";
  ASSERT_TRUE(WritePng(folder / maskName, 8, 8, Solid(8, 8, 0x80FFFFFF)));
  skin.ResetBackgrounds();
  ASSERT_TRUE(skin.HasMask());
  Canvas masked(width, height, kWhite);
  skin.PaintBackground(masked.dc(), bar);
  const int maskBottom = height / 2 - (LargeIcons() ? 4 : 2);
  EXPECT_GT(GetGValue(masked.Pixel(5, 1)), 100) << "lightened: " << Hex(masked.Pixel(5, 1));
  EXPECT_GT(GetGValue(masked.Pixel(5, maskBottom - 1)), 100);
  EXPECT_EQ(masked.Pixel(5, maskBottom), plain.Pixel(5, maskBottom));
  EXPECT_EQ(masked.Pixel(5, lowRow), plain.Pixel(5, lowRow));

  // The Today skin's flat title colour: one colour, no highlight.
  platform::RegWriteString(HKEY_CURRENT_USER, platform::state::kToday, platform::state::kTodaySkin, L"Flat");
  platform::RegWriteDword(HKEY_CURRENT_USER, L"Software\\Microsoft\\Today\\Flat", L"Color_TitleFlatCenter",
                          RGB(10, 90, 30));
  skin.ResetBackgrounds();
  Canvas flat(width, height, kWhite);
  skin.PaintBackground(flat.dc(), bar);
  for (int x : {0, width / 3, width / 2, width - 1})
    for (int y : {1, lowRow}) EXPECT_EQ(flat.Pixel(x, y), RGB(10, 90, 30)) << x << "," << y;
  EXPECT_EQ(flat.Pixel(0, height - 1), RGB(0, 0, 0));
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Today\\Flat");
}

TEST_F(BackgroundTest, TheTaskbarThemeImageTilesFromTheRectangle) {
  Pixels pattern = Solid(4, 4, 0xFF0000FF);
  pattern[0] = 0xFFFF0000;
  ASSERT_TRUE(WritePng(folder / L"taskbar.png", 4, 4, pattern));
  platform::RegWriteString(HKEY_CURRENT_USER, common::kTodayTaskBarKey, common::kTaskBarThemeImage, folder / L"taskbar.png");
  skin.ResetBackgrounds();
  skin.BuildBackgrounds();
  ASSERT_TRUE(skin.HasTaskbarThemeBrush());
  Canvas canvas(40, 20, kWhite);
  skin.PaintBackground(canvas.dc(), RECT{3, 2, 40, 20});
  EXPECT_EQ(canvas.Pixel(2, 2), kWhite);
  EXPECT_EQ(canvas.Pixel(3, 2), RGB(255, 0, 0)) << "the pattern starts at the rectangle's corner";
  EXPECT_EQ(canvas.Pixel(7, 6), RGB(255, 0, 0));
  EXPECT_EQ(canvas.Pixel(4, 2), RGB(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(39, 19), RGB(0, 0, 255));
  // A theme image that is no picture: no brush, the gradient instead.
  ASSERT_TRUE(WriteBytes(folder / L"taskbar.png", "broken"));
  skin.ResetBackgrounds();
  skin.BuildBackgrounds();
  EXPECT_FALSE(skin.HasTaskbarThemeBrush());
}

}  // namespace
