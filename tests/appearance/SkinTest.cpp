// The Skin's images and colour scheme: fixed images from the small or the
// medium folder by the screen's icon size, cached images shared and the
// others new, a missing image that is read once it appears, schemes loaded
// from the settings folder with their brushes and pens, .csm files that
// round-trip every field and garbage that reads as the documented
// fallbacks, and the cell painter's nine-piece frames.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "common/appearance/CellPainter.h"
#include "common/appearance/ColorScheme.h"
#include "common/image/ImageLoader.h"
#include "common/settings/IniFile.h"
#include "common/settings/ProgramFolder.h"
#include "common/appearance/Skin.h"
#include "support/DeviceHarness.h"

namespace {

using namespace appearance_test;
using common::ColorScheme;
using common::Skin;

// The backdrop of the canvases below. The test pictures are plain red, green or blue, so a pixel
// that is still white was not drawn on.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A program folder of the test's own with a skin of distinct sizes: every
// small image is 10 pixels square, every medium one 20.
class SkinTest : public ::testing::Test {
 protected:
  // The small and medium pictures differ in colour as well as size, so a test can tell by either
  // which folder an image came from. A failed ASSERT here leaves SetUp at once, and googletest
  // then skips the test body but still runs TearDown.
  void SetUp() override {
    folder.MakeFolders(L"skins\\default\\small");
    folder.MakeFolders(L"skins\\default\\medium");
    folder.MakeFolders(L"settings");
    // plus.png and gesture_cell.png are left out on purpose of this list: the tests for them write
    // the file themselves, and one of them needs it to be missing at first.
    for (const wchar_t* name : {L"backlight_on.png", L"backlight_off.png", L"speaker.png", L"speaker_off.png",
                                L"phone.png", L"phone_off.png", L"nophoto.png", L"lock.png", L"volume.png"}) {
      // Pixels are alpha, red, green, blue from the top byte down, so 0xFFFF0000 is opaque red and
      // draws as RGB(255, 0, 0), while a COLORREF keeps red in its lowest byte.
      ASSERT_TRUE(WritePng(folder / (std::wstring(L"skins\\default\\small\\") + name), 10, 10, Solid(10, 10, 0xFFFF0000)));
      ASSERT_TRUE(WritePng(folder / (std::wstring(L"skins\\default\\medium\\") + name), 20, 20, Solid(20, 20, 0xFF0000FF)));
    }
    common::SetProgramFolder(folder.path());
  }
  // The program folder is set through a free function and would outlast the fixture, so it is
  // cleared here, before the temporary folder member is destroyed.
  void TearDown() override { common::SetProgramFolder(L""); }

  // Taken from the device profile rather than from SM_CXICON, so that the first test can hold the
  // two against each other. 96 dpi still counts as small.
  bool MediumExpected() const { return testing_device::CurrentProfile().dpi > 96; }
  int SkinSide() const { return MediumExpected() ? 20 : 10; }

  ComScope com;
  TempFolder folder;
};

TEST_F(SkinTest, FixedImagesComeFromTheFolderOfTheIconSize) {
  // If this fails, the sizes and paths expected through SkinSide() and MediumExpected() elsewhere
  // in the fixture are wrong too, so look here first.
  EXPECT_EQ(GetSystemMetrics(SM_CXICON) > 32, MediumExpected()) << "icon size " << GetSystemMetrics(SM_CXICON);
  Skin skin;
  auto lock = skin.LockImage();
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->GetSize().cx, SkinSide());
  const std::wstring expected =
      folder.path() + L"skins\\default\\" + (MediumExpected() ? L"medium\\" : L"small\\") + L"lock.png";
  EXPECT_EQ(lock->GetPath(), expected);
  Canvas canvas(24, 24, kWhite);
  lock->Draw(canvas.dc(), 0, 0);
  // The path alone would not show which file was decoded; the colour does, blue for medium and red
  // for small.
  EXPECT_EQ(canvas.Pixel(0, 0), MediumExpected() ? RGB(0, 0, 255) : RGB(255, 0, 0));
  EXPECT_EQ(skin.LoadSkinImage(L"volume.png", 1)->GetSize().cx, SkinSide()) << "the flag is not used";
}

TEST_F(SkinTest, CachedImagesAreSharedTheOthersNew) {
  Skin skin;
  using Getter = common::Image* (Skin::*)();
  // PlusImage is in the list although its file does not exist: a cached getter must give the same
  // non-null object for a missing file too.
  for (Getter getter : {&Skin::BacklightOnImage, &Skin::BacklightOffImage, &Skin::SpeakerImage,
                        &Skin::SpeakerOffImage, &Skin::PhoneImage, &Skin::PhoneOffImage, &Skin::PlusImage}) {
    // The getters hand out plain pointers that the test does not delete, unlike the unique_ptr
    // results of the makers further down.
    common::Image* first = (skin.*getter)();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((skin.*getter)(), first);
  }
  EXPECT_NE(skin.SpeakerImage(), skin.SpeakerOffImage());
  EXPECT_EQ(skin.SpeakerImage()->GetSize().cx, SkinSide());
  EXPECT_TRUE(skin.SpeakerImage()->GetPath().ends_with(L"\\speaker.png"));
  using Maker = std::unique_ptr<common::Image> (Skin::*)();
  for (Maker maker : {&Skin::NoPhotoImage, &Skin::LockImage, &Skin::VolumeImage}) {
    // Both images are alive when their addresses are compared. Had the first been freed before the
    // second was made, the second could have got the same address and the check would mean
    // nothing.
    auto a = (skin.*maker)(), b = (skin.*maker)();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->GetPath(), b->GetPath());
  }
}

TEST_F(SkinTest, MissingPlusImageIsOneObjectThatDrawsOnceTheFileAppears) {
  Skin skin;
  // The order matters: the image is fetched and drawn while its file is missing, then the file is
  // written, and the same pointer must draw it without being fetched again.
  common::Image* plus = skin.PlusImage();
  ASSERT_NE(plus, nullptr);
  Canvas canvas(24, 24, kWhite);
  plus->Draw(canvas.dc(), 0, 0);
  EXPECT_TRUE(canvas.All(kWhite));
  EXPECT_EQ(skin.PlusImage(), plus);
  const wchar_t* size = MediumExpected() ? L"medium\\" : L"small\\";
  ASSERT_TRUE(WritePng(folder / (std::wstring(L"skins\\default\\") + size + L"plus.png"), 6, 6, Solid(6, 6, 0xFF00FF00)));
  plus->Draw(canvas.dc(), 0, 0);
  // The picture is 6 by 6, so (5, 5) is its last pixel and shows that it was drawn to its far
  // corner.
  EXPECT_EQ(canvas.Pixel(5, 5), RGB(0, 255, 0));
  EXPECT_EQ(skin.PlusImage(), plus);
}

TEST_F(SkinTest, SystemGenerationAndStartingState) {
  Skin skin;
  // GetVersionExW needs the structure's size in the first field, which this initializer fills
  // while zeroing the rest.
  OSVERSIONINFOW version{sizeof(version)};
  GetVersionExW(&version);
  // Version 5.2 gives 6 because both tests hold, 5.1 gives 5 because its minor version is not
  // above 1, and 4.x gives 4.
  const int expected =
      (version.dwMajorVersion > 4 && version.dwMinorVersion > 1) ? 6 : static_cast<int>(version.dwMajorVersion);
  EXPECT_EQ(skin.SystemGeneration(), expected);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(skin.ThemeColor(i), -1) << i;
  EXPECT_EQ(skin.ThemeColor(4), 0);
  EXPECT_EQ(skin.ThemeColor(5), 0);
  EXPECT_FALSE(skin.CustomColors());
  // Without a scheme the accessors still have to answer: the name is an empty string and the
  // battery gradient is null, so callers must check the gradient before using it.
  EXPECT_EQ(skin.Scheme(), nullptr);
  EXPECT_EQ(skin.SchemeName(), L"");
  EXPECT_EQ(skin.BatteryRedGradient(), nullptr);
  EXPECT_EQ(skin.BackgroundBitmap(), nullptr);
  EXPECT_EQ(skin.ReservedSlot10(), 1);
  EXPECT_EQ(skin.ReservedSlot12(), 0);
}

TEST(SkinAccessor, CreatedOnFirstUseAndDestroyed) {
  // Clears a skin that an earlier test in the same process may have left, so that the null check
  // below does not depend on test order.
  common::DestroySkin();
  EXPECT_EQ(common::FindSkin(), nullptr);
  Skin& skin = common::GetSkin();
  EXPECT_EQ(common::FindSkin(), &skin);
  EXPECT_EQ(&common::GetSkin(), &skin);
  // The reference taken above dangles from here on, so just the result of FindSkin is checked.
  common::DestroySkin();
  EXPECT_EQ(common::FindSkin(), nullptr);
}

// ---- colour schemes ----

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Goes through IniFile both ways, so the file on disk has the encoding the loader expects. The
// ASSERT leaves this helper alone: a caller carries on after a failed save.
void WriteScheme(const std::wstring& path, const std::wstring& text) {
  auto root = common::MakeRoot();
  common::IniFile::Parse(*root, text);
  ASSERT_TRUE(common::IniFile::Save(*root, path));
}

TEST_F(SkinTest, LoadThemeReadsTheSettingsFolderAndKeepsTheOldSchemeOnError) {
  WriteScheme(folder / L"settings\\blue.csm",
              L"[Common]\nName=Blue sky\nMenuBackground=0,0,128\nMenuText=255,255,255\nMenuSelectBackground=10,20,30\n"
              L"MenuSelectText=1,2,3\nMenuSepator=4,5,6\nTaskBackground=7,8,9\n"
              L"[Battery]\nRedColor1=200,0,0\n");
  Skin skin;
  // LoadTheme takes a bare file name and looks for it in the settings folder below the program
  // folder.
  skin.LoadTheme(L"blue.csm");
  ASSERT_NE(skin.Scheme(), nullptr);
  // The name comes from the Name key, not from the file name blue.csm.
  EXPECT_EQ(skin.SchemeName(), L"Blue sky");
  EXPECT_EQ(skin.MenuTextColor(), RGB(255, 255, 255));
  EXPECT_EQ(skin.MenuSelectedTextColor(), RGB(1, 2, 3));
  EXPECT_EQ(skin.TaskBackgroundColor(), RGB(7, 8, 9));
  ASSERT_NE(skin.BatteryRedGradient(), nullptr);
  EXPECT_EQ(skin.BatteryRedGradient()->Color1, RGB(200, 0, 0));
  // The file sets a single battery colour, yet all four zones exist.
  EXPECT_EQ(skin.Scheme()->battery.size(), 4u);

  // Brushes and pens: made once, in the scheme's colours, pens of menu
  // texts 2 pixels wide with large icons.
  struct BrushCase {
    HBRUSH brush;
    COLORREF color;
  } brushes[] = {{skin.MenuBackgroundBrush(), RGB(0, 0, 128)},
                 {skin.MenuSelectedBackgroundBrush(), RGB(10, 20, 30)},
                 {skin.TaskBackgroundBrush(), RGB(7, 8, 9)}};
  for (const BrushCase& b : brushes) {
    LOGBRUSH described{};
    // GetObjectW returns the number of bytes it wrote, so a full LOGBRUSH size also shows that the
    // handle is a live brush.
    ASSERT_EQ(GetObjectW(b.brush, sizeof(described), &described), static_cast<int>(sizeof(described)));
    EXPECT_EQ(described.lbColor, b.color);
  }
  EXPECT_EQ(skin.MenuBackgroundBrush(), brushes[0].brush);
  EXPECT_EQ(skin.MenuSelectedBackgroundBrush(), brushes[1].brush);
  const int wide = GetSystemMetrics(SM_CXICON) > 32 ? 2 : 1;
  // The scheme text has no ToolbarArrow, so the arrow pen is expected in the selected text colour
  // 1,2,3. Its width, like the separator's, stays 1 with large icons.
  struct PenCase {
    HPEN pen;
    COLORREF color;
    int width;
  } pens[] = {{skin.MenuTextPen(), RGB(255, 255, 255), wide},
              {skin.SelectedTextPen(), RGB(1, 2, 3), wide},
              {skin.ToolbarArrowPen(), RGB(1, 2, 3), 1},
              {skin.SeparatorPen(), RGB(4, 5, 6), 1}};
  for (const PenCase& p : pens) {
    LOGPEN described{};
    ASSERT_EQ(GetObjectW(p.pen, sizeof(described), &described), static_cast<int>(sizeof(described)));
    EXPECT_EQ(described.lopnColor, p.color);
    // LOGPEN keeps the width in the x of a POINT; y is not used.
    EXPECT_EQ(described.lopnWidth.x, p.width);
  }
  EXPECT_EQ(skin.SeparatorPen(), pens[3].pen);

  // SaveTheme appends the scheme's four sections.
  auto root = common::MakeRoot();
  // The root starts empty, so the count of four is exactly what SaveTheme added.
  skin.SaveTheme(*root);
  ASSERT_EQ(root->ChildCount(), 4u);
  EXPECT_EQ(root->Child(0).name(), L"Common");
  EXPECT_EQ(root->Child(3).name(), L"ToolsIndicators");

  // A scheme file that cannot be opened raises the error; the scheme stays.
  try {
    // A try block instead of EXPECT_THROW, because the error's text with the full path is checked
    // as well. The next line is reached just when no error was raised.
    skin.LoadTheme(L"missing.csm");
    ADD_FAILURE() << "no error";
  } catch (const common::LoadError& error) {
    EXPECT_EQ(error.text(), L"Invalid file: " + folder.path() + L"settings\\missing.csm");
  }
  EXPECT_EQ(skin.SchemeName(), L"Blue sky");
}

TEST(ColorScheme, SaveAndLoadKeepEveryField) {
  TempFolder folder;
  ColorScheme scheme;
  scheme.name = L"Every field";
  int next = 1;
  // Each call gives a new colour: the first is 1,7,13 and the second 2,14,26. The 67 calls in this
  // test keep red below 256 and so distinct, which makes swapped fields show, and the different
  // factors make swapped channels show.
  auto colour = [&] {
    COLORREF c = RGB(next % 256, (next * 7) % 256, (next * 13) % 256);
    ++next;
    return c;
  };
  scheme.menuBackground = colour();
  scheme.menuText = colour();
  scheme.menuSelectBackground = colour();
  scheme.menuSelectText = colour();
  scheme.menuSeparator = colour();
  scheme.taskBackground = colour();
  scheme.toolbarArrow = colour();
  // C++ leaves the order of the five colour() arguments open, so which field gets which colour may
  // vary by compiler. That is harmless here, as the check compares with the scheme itself and not
  // with fixed numbers.
  for (common::GradientSet* set : {&scheme.battery, &scheme.memory, &scheme.toolsIndicators})
    for (int zone = 0; zone < common::kZoneCount; ++zone)
      set->push_back(std::make_unique<common::ZoneGradient>(colour(), colour(), colour(), colour(), colour()));
  auto root = common::MakeRoot();
  scheme.Save(*root);
  ASSERT_TRUE(common::IniFile::Save(*root, folder / L"all.csm"));

  // A fresh object, so that a matching value can have come from nowhere but the file.
  ColorScheme read;
  read.Load(folder / L"all.csm");
  EXPECT_EQ(read.name, scheme.name);
  EXPECT_EQ(read.menuBackground, scheme.menuBackground);
  EXPECT_EQ(read.menuText, scheme.menuText);
  EXPECT_EQ(read.menuSelectBackground, scheme.menuSelectBackground);
  EXPECT_EQ(read.menuSelectText, scheme.menuSelectText);
  EXPECT_EQ(read.menuSeparator, scheme.menuSeparator);
  EXPECT_EQ(read.taskBackground, scheme.taskBackground);
  EXPECT_EQ(read.toolbarArrow, scheme.toolbarArrow);
  const common::GradientSet ColorScheme::*sets[] = {&ColorScheme::battery, &ColorScheme::memory,
                                                    &ColorScheme::toolsIndicators};
  for (auto set : sets) {
    // Must stay an ASSERT: the loop below indexes four zones and would read past the end of a
    // shorter set.
    ASSERT_EQ((read.*set).size(), 4u);
    for (int zone = 0; zone < common::kZoneCount; ++zone) {
      const common::ZoneGradient &a = *(scheme.*set)[zone], &b = *(read.*set)[zone];
      EXPECT_EQ(a.Color1, b.Color1);
      EXPECT_EQ(a.Color2, b.Color2);
      EXPECT_EQ(a.Color3, b.Color3);
      EXPECT_EQ(a.Color4, b.Color4);
      EXPECT_EQ(a.Border, b.Border);
    }
  }

  // The stored order and spelling of the keys.
  const std::string bytes = common::IniFile::Serialize(*root);
  // Skips the first two bytes and reads the rest as 16-bit characters, so 102 bytes would give 50
  // of them.
  std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
  const wchar_t* order[] = {L"[Common]",     L"Name=Every field", L"MenuBackground=", L"MenuText=",
                            L"MenuSepator=", L"MenuSelectText=",  L"MenuSelectBackground=", L"TaskBackground=",
                            L"ToolbarArrow=", L"[Battery]",       L"RedColor1=",       L"RedColor2=",
                            L"RedColor3=",   L"RedColor4=",       L"RedBorder=",       L"YellowColor1=",
                            L"GrayBorder=",  L"[Memory]",         L"[ToolsIndicators]", L"GrayBorder="};
  // Each search starts just past the start of the previous match, so the keys must appear in this
  // order, though others may lie between them. The last GrayBorder= can therefore match only after
  // [ToolsIndicators]. The key is spelled MenuSepator in the file, and correcting it would lose
  // the colour in existing schemes.
  size_t at = 0;
  for (const wchar_t* key : order) {
    size_t found = text.find(key, at);
    ASSERT_NE(found, std::wstring::npos) << Narrow(key) << " after " << at;
    at = found + 1;
  }
  EXPECT_NE(text.find(L"MenuBackground=1,7,13\r\n"), std::wstring::npos) << "red,green,blue";
}

TEST(ColorScheme, GarbageAndMissingValuesReadAsTheFallbacks) {
  TempFolder folder;
  WriteScheme(folder / L"garbage.csm",
              L"[Common]\nMenuBackground=300,0,0\nMenuText=abc\nMenuSelectBackground=1,2\n"
              L"MenuSelectText=0x10,20,30\nMenuSepator=,,,\nTaskBackground=-1,-1,-1\nName=\n"
              L"[Battery]\nRedColor1=255,255,255,255\nRedColor2=12;34;56\nGrayBorder=99999999999,0,0\n");
  ColorScheme scheme;
  scheme.Load(folder / L"garbage.csm");
  EXPECT_EQ(scheme.name, L"Default") << "an empty name is no name";
  // 300 is 0x12C: the low byte 0x2C stays in red and the carry sets green to 1.
  EXPECT_EQ(scheme.menuBackground, 0x0000012Cu) << "red 300 spills into green";
  EXPECT_EQ(scheme.menuText, 0u);
  // The missing third number reads as 0.
  EXPECT_EQ(scheme.menuSelectBackground, RGB(1, 2, 0));
  // Reading 0x10 stops at the x and gives 0, so hexadecimal is not understood; the two numbers
  // after it are still read.
  EXPECT_EQ(scheme.menuSelectText, RGB(0, 20, 30));
  EXPECT_EQ(scheme.menuSeparator, 0u);
  // Three times -1 would set the top byte as well, which would no longer be a plain RGB colour.
  EXPECT_EQ(scheme.taskBackground & 0xFF000000u, 0u) << "always an RGB value";
  EXPECT_EQ(scheme.toolbarArrow, scheme.menuSelectText) << "no ToolbarArrow: the selected text colour";
  ASSERT_EQ(scheme.battery.size(), 4u);
  // The fourth number is dropped.
  EXPECT_EQ(scheme.battery[0]->Color1, RGB(255, 255, 255));
  // Semicolons do not separate: red stops at 12, and green and blue find nothing and stay 0.
  EXPECT_EQ(scheme.battery[0]->Color2, RGB(12, 0, 0));
  // The result for a number too large for an int is left open; the test asks only that the top
  // byte is clear. Index 3 is the gray zone and index 0 the red one.
  EXPECT_EQ(scheme.battery[3]->Border & 0xFF000000u, 0u);
  // Sections that are missing still give four black zones each.
  for (const common::GradientSet* set : {&scheme.memory, &scheme.toolsIndicators}) {
    ASSERT_EQ(set->size(), 4u);
    for (const auto& zone : *set) {
      EXPECT_EQ(zone->Color1, 0u);
      EXPECT_EQ(zone->Color2, 0u);
      EXPECT_EQ(zone->Color3, 0u);
      EXPECT_EQ(zone->Color4, 0u);
      EXPECT_EQ(zone->Border, 0u);
    }
  }
  // Its brushes and pens can be made and drawn with.
  Canvas canvas(4, 4, kWhite);
  RECT all{0, 0, 4, 4};
  FillRect(canvas.dc(), &all, scheme.TaskBackgroundBrush());
  EXPECT_NE(scheme.SeparatorPen(), nullptr);

  // Loading the same scheme object again gives the same sets, not more.
  scheme.Load(folder / L"garbage.csm");
  EXPECT_EQ(scheme.battery.size(), 4u);

  // A file that is not a scheme at all: every default.
  ASSERT_TRUE(WriteBytes(folder / L"binary.csm", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)));
  // A new object, so that values left from the garbage file cannot pass for defaults.
  ColorScheme binary;
  binary.Load(folder / L"binary.csm");
  EXPECT_EQ(binary.name, L"Default");
  // ToolbarArrow falls back to the selected text colour, which is itself missing here and reads as
  // black.
  EXPECT_EQ(binary.toolbarArrow, 0u);
  EXPECT_EQ(binary.memory.size(), 4u);
  EXPECT_THROW(binary.Load(folder / L"none.csm"), common::LoadError);
}

// ---- the cell painter ----

TEST_F(SkinTest, CellFramesStretchOnlyTheirMiddleStrips) {
  // A 60 by 60 frame: a 2-pixel red border around green.
  Pixels frame(60 * 60, 0xFF00FF00);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x)
      if (x < 2 || y < 2 || x >= 58 || y >= 58) frame[y * 60 + x] = 0xFFFF0000;
  const wchar_t* size = MediumExpected() ? L"medium\\" : L"small\\";
  // Written before the skin is first asked for its painter, which is then kept and shared.
  ASSERT_TRUE(WritePng(folder / (std::wstring(L"skins\\default\\") + size + L"gesture_cell.png"), 60, 60, frame));
  Skin skin;
  common::CellPainter* painter = skin.GestureImages();
  ASSERT_NE(painter, nullptr);
  EXPECT_EQ(skin.GestureImages(), painter);
  {
    Canvas canvas(60, 60, kWhite);
    // The target is as large as the frame, so nothing is stretched and each pixel can be compared
    // with its source.
    painter->DrawBackground(canvas.dc(), RECT{0, 0, 60, 60}, false);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x)
        ASSERT_EQ(canvas.Pixel(x, y), (x < 2 || y < 2 || x >= 58 || y >= 58) ? RGB(255, 0, 0) : RGB(0, 255, 0))
            << x << "," << y;
  }
  {
    Canvas canvas(130, 70, kWhite);
    // The target is 120 by 60, twice the frame's width. Scaling the whole picture would make the
    // left border 4 wide, from x = 5 to 8, and turn (7, 30) red. Right and bottom are exclusive,
    // so the right border covers x = 123 and 124 and the bottom one y = 63 and 64, which leaves
    // (122, 62) green.
    painter->DrawBackground(canvas.dc(), RECT{5, 5, 125, 65}, false);
    EXPECT_EQ(canvas.Pixel(4, 4), kWhite);
    EXPECT_EQ(canvas.Pixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(6, 30), RGB(255, 0, 0)) << "left border stays 2 wide";
    EXPECT_EQ(canvas.Pixel(7, 30), RGB(0, 255, 0));
    EXPECT_EQ(canvas.Pixel(65, 5), RGB(255, 0, 0)) << "top border stretched across";
    EXPECT_EQ(canvas.Pixel(65, 7), RGB(0, 255, 0));
    EXPECT_EQ(canvas.Pixel(123, 63), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(122, 62), RGB(0, 255, 0));
    EXPECT_EQ(canvas.Pixel(125, 65), kWhite);
  }
  {
    // No selected frame, no plus, no arrows: nothing drawn, nothing broken.
    Canvas canvas(40, 40, kWhite);
    // The painter has a normal frame by now, so the white canvas also shows that a missing
    // selected frame is not replaced by the normal one.
    painter->DrawBackground(canvas.dc(), RECT{0, 0, 40, 40}, true);
    painter->DrawEmpty(canvas.dc(), RECT{0, 0, 40, 40}, false);
    painter->DrawNext(canvas.dc(), POINT{0, 0});
    painter->DrawPrev(canvas.dc(), POINT{0, 0});
    EXPECT_TRUE(canvas.All(kWhite));
  }
}

}  // namespace
