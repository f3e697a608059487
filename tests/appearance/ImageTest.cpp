// Image loading and drawing: factory images blend with their own alpha,
// GIFs leave out their colour key, the path decides the kind, missing and
// broken files draw nothing (and a missing one is read once it appears),
// frames of strips, fitting pictures into boxes, zone gradients, the bar
// text font under a system taskbar of the test's own, and shadowed text.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "common/image/Image.h"
#include "common/image/ImageLoader.h"
#include "common/appearance/ShadowText.h"
#include "common/appearance/ZoneGradient.h"
#include "platform/ImagingFactory.h"
#include "platform/SystemWindows.h"

namespace {

using namespace appearance_test;
using common::FactoryImage;
using common::GifImage;
using common::GetImageLoader;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class ImageTest : public ::testing::Test {
 protected:
  // The members are built in this order and destroyed in reverse, so COM is initialised before the
  // folder is made and stays so until the folder is gone. Images are locals of the test bodies and
  // are released before either.
  ComScope com;
  TempFolder folder;
};

TEST_F(ImageTest, PngDrawsBlendedWithItsOwnAlpha) {
  // Opaque red, half-transparent red, fully transparent red.
  Pixels pixels = {0xFFFF0000, 0x80FF0000, 0x00FF0000};
  ASSERT_TRUE(WritePng(folder / L"alpha.png", 3, 1, pixels));
  auto image = GetImageLoader().Load(folder / L"alpha.png");
  ASSERT_NE(dynamic_cast<FactoryImage*>(image.get()), nullptr);
  EXPECT_EQ(image->GetSize().cx, 3);
  EXPECT_EQ(image->GetSize().cy, 1);
  // The canvas leaves a one-pixel margin on every side: drawn at (1, 1), the 3 by 1 picture covers
  // x 1 to 3 in row 1, so a picture drawn off by one changes a margin pixel.
  Canvas canvas(5, 3, kWhite);
  image->Draw(canvas.dc(), 1, 1);
  EXPECT_TRUE(Near(canvas.Pixel(1, 1), RGB(255, 0, 0))) << Hex(canvas.Pixel(1, 1));
  // Alpha 0x80 is 128 of 255. Red over white keeps red at 255, while green and blue keep 127/255
  // of the white, which gives 127. The tolerance of 4 allows for rounding in the blend.
  EXPECT_TRUE(Near(canvas.Pixel(2, 1), RGB(255, 127, 127), 4)) << Hex(canvas.Pixel(2, 1));
  EXPECT_EQ(canvas.Pixel(3, 1), kWhite);
  EXPECT_EQ(canvas.Pixel(0, 1), kWhite) << "nothing drawn outside the picture";
  EXPECT_EQ(canvas.Pixel(1, 0), kWhite);
}

TEST_F(ImageTest, GifLeavesOutTheColourKeyAndDrawsPureGreen) {
  // index 0: the key (1, 255, 1); 1: pure green; 2: red.
  ASSERT_TRUE(WriteGif(folder / L"keyed.gif", 3, 2, {0x01FF01, 0x00FF00, 0xFF0000}, {0, 1, 2, 2, 1, 0}));
  auto image = GetImageLoader().Load(folder / L"keyed.gif");
  ASSERT_NE(dynamic_cast<GifImage*>(image.get()), nullptr);
  // The file is good, yet there is no native image: only pictures decoded by the imaging factory
  // have one, and a caller must be ready for null here.
  EXPECT_EQ(image->NativeImage(), nullptr);
  // Blue is not in the palette, so a pixel left out shows as blue and cannot be mistaken for a
  // drawn one. The indices make the rows key, green, red and red, green, key.
  Canvas canvas(3, 2, kBlue);
  image->Draw(canvas.dc(), 0, 0);
  EXPECT_EQ(image->GetSize().cx, 3) << "the size is known once drawn";
  EXPECT_EQ(canvas.Pixel(0, 0), kBlue) << "key pixel drawn: " << Hex(canvas.Pixel(0, 0));
  // Pure green differs from the key by only 1 in red and in blue. The comparison is exact because
  // a key match with any tolerance would make this pixel vanish too.
  EXPECT_EQ(canvas.Pixel(1, 0), RGB(0, 255, 0));
  EXPECT_EQ(canvas.Pixel(2, 0), RGB(255, 0, 0));
  EXPECT_EQ(canvas.Pixel(1, 1), RGB(0, 255, 0));
  EXPECT_EQ(canvas.Pixel(2, 1), kBlue);
}

TEST_F(ImageTest, ThePathDecidesTheKind) {
  // This is the only file written. The other paths in the table do not exist, so their kind has to
  // come from the text of the path alone.
  ASSERT_TRUE(WriteGif(folder / L"upper.GIF", 2, 1, {0x01FF01, 0xFF0000}, {0, 1}));
  struct Case {
    std::wstring path;
    bool factory;
  } cases[] = {{folder / L"upper.GIF", true},         {folder / L"x.gif", false},  {folder / L"x.gif.png", false},
               {folder / L"x.png", true},             {folder / L"x.jpg", true},   {folder / L"x.Gif", true}};
  // The cases fix two points: the match is case-sensitive, so .GIF and .Gif go to the factory, and
  // a lower-case .gif counts even when another extension follows it, as in x.gif.png.
  for (const Case& c : cases) {
    auto image = GetImageLoader().Load(c.path);
    EXPECT_EQ(dynamic_cast<FactoryImage*>(image.get()) != nullptr, c.factory) << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(image->Kind(), common::kFileImageKind);
  }
  // A capital .GIF decodes through the factory and draws its key colour.
  auto upper = GetImageLoader().Load(folder / L"upper.GIF");
  ASSERT_NE(upper->NativeImage(), nullptr);
  Canvas canvas(2, 1, kBlue);
  upper->Draw(canvas.dc(), 0, 0);
  // The palette's first colour is the key that a GifImage leaves out. The factory image knows no
  // colour key, so the same colour is drawn here.
  EXPECT_EQ(canvas.Pixel(0, 0), RGB(1, 255, 1));
  // A null path gives an empty GIF image that draws nothing.
  auto none = GetImageLoader().Load(static_cast<const wchar_t*>(nullptr));
  ASSERT_NE(dynamic_cast<GifImage*>(none.get()), nullptr);
  Canvas blank(4, 4, kBlue);
  none->Draw(blank.dc(), 0, 0);
  EXPECT_TRUE(blank.All(kBlue));
}

TEST_F(ImageTest, MissingFileDrawsNothingUntilItAppears) {
  for (const wchar_t* name : {L"late.png", L"late.gif"}) {
    SCOPED_TRACE(std::string(name, name + wcslen(name)));
    const std::wstring path = folder / name;
    auto image = GetImageLoader().Load(path);
    // A file that cannot be read still reports a size, 16 by 16, so a layout that asks for it
    // never gets zero.
    EXPECT_EQ(image->GetSize().cx, 16);
    EXPECT_EQ(image->GetSize().cy, 16);
    Canvas canvas(20, 20, kWhite);
    image->Draw(canvas.dc(), 0, 0);
    // The second failed draw matters: failing once must neither draw a placeholder nor stop the
    // image from trying the file again later.
    image->Draw(canvas.dc(), 2, 2);
    EXPECT_TRUE(canvas.All(kWhite));
    EXPECT_EQ(image->GetSize().cx, 16) << "still 16 by 16";
    // Both branches write an opaque blue 4 by 3 picture. The GIF needs 12 indices, all 0, and its
    // single palette colour is not the key, so every pixel is drawn.
    if (std::wstring(name).ends_with(L".png"))
      ASSERT_TRUE(WritePng(path, 4, 3, Solid(4, 3, 0xFF0000FF)));
    else
      ASSERT_TRUE(WriteGif(path, 4, 3, {0x0000FF}, std::vector<uint8_t>(12, 0)));
    // This is the same image object as before, without another Load, so the path has to be kept
    // and tried again at draw time.
    image->Draw(canvas.dc(), 0, 0);
    EXPECT_EQ(canvas.Pixel(0, 0), kBlue) << "the file is read on the next draw";
    // The last pixel of a 4 by 3 picture is (3, 2). The next check, at (4, 2), is the first column
    // outside it.
    EXPECT_EQ(canvas.Pixel(3, 2), kBlue);
    EXPECT_EQ(canvas.Pixel(4, 2), kWhite);
    EXPECT_EQ(image->GetSize().cx, 4);
  }
}

TEST_F(ImageTest, BrokenFilesDrawNothing) {
  ASSERT_TRUE(WritePng(folder / L"good.png", 8, 8, Solid(8, 8, 0xFF00FF00)));
  const std::string good = ReadBytes(folder / L"good.png");
  ASSERT_TRUE(WriteBytes(folder / L"cut.png", good.substr(0, good.size() / 2)));
  std::string garbled = good;
  // Starting at byte 40 spares the 8-byte PNG signature and the 25-byte IHDR chunk, which end at
  // offset 32. The header still announces an 8 by 8 picture and the damage lies in what follows.
  // XOR with a non-zero value changes each byte it touches.
  for (size_t i = 40; i < garbled.size(); i += 3) garbled[i] = static_cast<char>(garbled[i] ^ 0x5A);
  ASSERT_TRUE(WriteBytes(folder / L"garbled.png", garbled));
  ASSERT_TRUE(WriteBytes(folder / L"empty.png", ""));
  ASSERT_TRUE(WriteBytes(folder / L"empty.gif", ""));
  ASSERT_TRUE(WriteBytes(folder / L"text.gif", "GIF89a this is not a picture"));
  for (const wchar_t* name : {L"cut.png", L"garbled.png", L"empty.png", L"empty.gif", L"text.gif"}) {
    SCOPED_TRACE(std::string(name, name + wcslen(name)));
    auto image = GetImageLoader().Load(folder / name);
    Canvas canvas(20, 20, kWhite);
    // All three ways of drawing are called, since each has to cope with an image that failed to
    // load.
    image->Draw(canvas.dc(), 0, 0);
    image->DrawFrames(canvas.dc(), 0, 0, 0, 2);
    image->DrawStripFrame(canvas.dc(), 0, 0, 0);
    // The garbled file is held only to its reported size and to not crashing; its pixels are left
    // unchecked. The other four must leave the canvas untouched.
    if (std::wstring(name) != L"garbled.png") {
      EXPECT_TRUE(canvas.All(kWhite));
    }
    EXPECT_EQ(image->GetSize().cx, 16);
  }
}

TEST_F(ImageTest, GifThatIsReallyAJpegDrawsThePicture) {
  // The shell's loader goes by the content, not the name.
  ASSERT_TRUE(WriteJpeg(folder / L"photo.gif", 6, 6, Solid(6, 6, 0xFFFF0000)));
  auto image = GetImageLoader().Load(folder / L"photo.gif");
  // The name still picks the class, so a JPEG called .gif becomes a GifImage. Only the decoding
  // follows the content.
  ASSERT_NE(dynamic_cast<GifImage*>(image.get()), nullptr);
  Canvas canvas(8, 8, kWhite);
  image->Draw(canvas.dc(), 1, 1);
  // JPEG is lossy, hence the wide tolerance of 24. The picture covers 1 to 6 in both directions,
  // so (3, 3) lies well inside it, away from the edges.
  EXPECT_TRUE(Near(canvas.Pixel(3, 3), RGB(255, 0, 0), 24)) << Hex(canvas.Pixel(3, 3));
  EXPECT_EQ(canvas.Pixel(0, 0), kWhite);
  EXPECT_EQ(image->GetSize().cx, 6);
}

TEST_F(ImageTest, FramesOfStripsAndEqualParts) {
  // Three 4-pixel square frames: red, green, blue.
  Pixels strip(12 * 4);
  // Columns 0 to 3 are red, 4 to 7 green and 8 to 11 blue, in each of the four rows.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 12; ++x) strip[y * 12 + x] = x < 4 ? 0xFFFF0000 : x < 8 ? 0xFF00FF00 : 0xFF0000FF;
  ASSERT_TRUE(WritePng(folder / L"strip.png", 12, 4, strip));
  auto image = GetImageLoader().Load(folder / L"strip.png");
  const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    // The two calls must agree. DrawFrames is told there are 3 equal parts, 12 / 3 = 4 pixels
    // each; DrawStripFrame gets no count, and its frames come out 4 wide in a strip 4 high. Frame
    // 1 is source columns 4 to 7 either way.
    Canvas byStrip(8, 6, kWhite), byFrames(8, 6, kWhite);
    image->DrawStripFrame(byStrip.dc(), 2, 1, frame);
    image->DrawFrames(byFrames.dc(), 2, 1, frame, 3);
    for (Canvas* canvas : {&byStrip, &byFrames}) {
      // Drawn at (2, 1), a 4 by 4 frame covers x 2 to 5 and y 1 to 4. These two checks are its
      // opposite corners; the three after them lie just outside.
      EXPECT_EQ(canvas->Pixel(2, 1), colours[frame]);
      EXPECT_EQ(canvas->Pixel(5, 4), colours[frame]);
      EXPECT_EQ(canvas->Pixel(6, 4), kWhite) << "one frame wide";
      EXPECT_EQ(canvas->Pixel(1, 1), kWhite);
      EXPECT_EQ(canvas->Pixel(2, 5), kWhite);
    }
  }
  Canvas canvas(8, 6, kWhite);
  // Frames count from 0, so frame 3 of 3 is one past the end. A count of 0 leaves no frame width
  // to work out, and it too must draw nothing.
  image->DrawFrames(canvas.dc(), 0, 0, 3, 3);
  image->DrawFrames(canvas.dc(), 0, 0, 0, 0);
  EXPECT_TRUE(canvas.All(kWhite)) << "frames outside the strip draw nothing";
}

TEST_F(ImageTest, FileIconsInBothSizes) {
  const std::wstring program = L"C:\\windows\\devshell.exe";
  common::FileIconImage icon(program, common::kSmallIcon);
  EXPECT_EQ(icon.Kind(), common::kSmallIcon);
  EXPECT_EQ(icon.GetSize().cx, GetSystemMetrics(SM_CXSMICON));
  const COLORREF magenta = RGB(255, 0, 255);
  // Counts the pixels that no longer show the background. Magenta is chosen as a colour an icon is
  // unlikely to contain, since such a pixel would be missed.
  auto drawnPixels = [](const Canvas& canvas, COLORREF background) {
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) count += canvas.Pixel(x, y) != background;
    return count;
  };
  Canvas small(80, 80, magenta);
  icon.Draw(small.dc(), 0, 0);
  EXPECT_GT(drawnPixels(small, magenta), 0);
  EXPECT_EQ(icon.Kind(), common::kSmallIcon) << "drawing at the current size keeps it";
  // Asking for the large size loads the large icon.
  Canvas large(80, 80, magenta);
  // The size asked for in a draw stays with the image: Kind and GetSize report the large icon
  // afterwards.
  icon.Draw(large.dc(), 0, 0, common::kLargeIcon);
  EXPECT_EQ(icon.Kind(), common::kLargeIcon);
  EXPECT_EQ(icon.GetSize().cx, GetSystemMetrics(SM_CXICON));
  EXPECT_GT(drawnPixels(large, magenta), drawnPixels(small, magenta));
  // A path the shell does not know draws nothing.
  common::FileIconImage none(L"", common::kLargeIcon);
  Canvas blank(40, 40, magenta);
  none.Draw(blank.dc(), 0, 0);
  EXPECT_TRUE(blank.All(magenta));
}

TEST(FitImageSize, Table) {
  struct Case {
    int w, h, mw, mh, fw, fh;
  } cases[] = {
      {200, 100, 50, 50, 50, 25}, {100, 200, 50, 50, 25, 50}, {100, 100, 50, 50, 50, 50}, {50, 50, 100, 80, 80, 80},
      {0, 100, 50, 50, 0, 0},     {100, 0, 50, 50, 0, 0},     {10, 10, 0, 0, 0, 0},       {1000, 1, 10, 10, 0, 0},
      {1, 1000, 10, 10, 0, 0},    {30, 20, 60, 40, 60, 40},
  };
  for (const Case& c : cases) {
    // The smaller of the two ratios scales both sides, upwards as well: 50 by 50 in 100 by 80 has
    // ratios 2 and 1.6 and becomes 80 by 80. When one side drops below a pixel, the whole size is
    // zero: 1000 by 1 in 10 by 10 would be 10 by 0.01, so it gives 0 by 0.
    SIZE size = common::FitImageSize(c.w, c.h, c.mw, c.mh);
    EXPECT_EQ(size.cx, c.fw) << c.w << "x" << c.h << " in " << c.mw << "x" << c.mh;
    EXPECT_EQ(size.cy, c.fh) << c.w << "x" << c.h << " in " << c.mw << "x" << c.mh;
  }
}

TEST(ZoneGradient, ThreePixelsAreOneGradientFourAreTwo) {
  const COLORREF c1 = RGB(200, 0, 0), c2 = RGB(0, 200, 0), c3 = RGB(0, 0, 200), c4 = RGB(200, 200, 0);
  common::ZoneGradient gradient(c1, c2, c3, c4, RGB(9, 9, 9));
  {
    Canvas canvas(4, 3, kWhite);
    gradient.Paint(canvas.dc(), RECT{0, 0, 4, 3});
    EXPECT_EQ(gradient.GetHeight(), 3);
    EXPECT_TRUE(Near(canvas.Pixel(0, 0), c1, 2)) << Hex(canvas.Pixel(0, 0));
    // One gradient from Color1 to Color3: no green anywhere, red falls and
    // blue rises row by row.
    for (int y = 0; y < 3; ++y) EXPECT_LE(GetGValue(canvas.Pixel(1, y)), 2) << y;
    EXPECT_GT(GetRValue(canvas.Pixel(1, 0)), GetRValue(canvas.Pixel(1, 1)));
    EXPECT_GT(GetRValue(canvas.Pixel(1, 1)), GetRValue(canvas.Pixel(1, 2)));
    EXPECT_LT(GetBValue(canvas.Pixel(1, 0)), GetBValue(canvas.Pixel(1, 2)));
  }
  {
    Canvas canvas(4, 4, kWhite);
    // Each half is two rows, and its second colour lies one row past its end. Row 1 is therefore
    // halfway from c1 to c2, (100, 100, 0), and row 3 halfway from c3 to c4, (100, 100, 100).
    gradient.Paint(canvas.dc(), RECT{0, 0, 4, 4});
    EXPECT_EQ(gradient.GetHeight(), 4);
    // Upper two rows Color1 towards Color2, lower two Color3 towards Color4.
    EXPECT_TRUE(Near(canvas.Pixel(2, 0), c1, 2)) << Hex(canvas.Pixel(2, 0));
    EXPECT_TRUE(Near(canvas.Pixel(2, 1), RGB(100, 100, 0), 3)) << Hex(canvas.Pixel(2, 1));
    EXPECT_TRUE(Near(canvas.Pixel(2, 2), c3, 2)) << Hex(canvas.Pixel(2, 2));
    EXPECT_TRUE(Near(canvas.Pixel(2, 3), RGB(100, 100, 100), 3)) << Hex(canvas.Pixel(2, 3));
  }
  {
    // Narrowed to offsets from the left edge; the separator in two colours.
    Canvas canvas(10, 4, kWhite);
    // The offsets 1 and 4 count from the rectangle's left edge at 2, and the right one is
    // exclusive: columns 3 to 5 are painted, while 2 and 6 stay white.
    gradient.PaintAt(canvas.dc(), RECT{2, 0, 10, 4}, 1, 4);
    EXPECT_EQ(canvas.Pixel(2, 0), kWhite);
    EXPECT_TRUE(Near(canvas.Pixel(3, 0), c1, 2));
    EXPECT_TRUE(Near(canvas.Pixel(5, 0), c1, 2));
    EXPECT_EQ(canvas.Pixel(6, 0), kWhite);
    // The separator is two columns wide: Color1 at x 8 from the top row, and the separator colour
    // at x 9 starting one row lower, so (9, 0) stays white.
    gradient.DrawSeparator(canvas.dc(), 1, 8);
    EXPECT_EQ(canvas.Pixel(8, 0), c1);
    EXPECT_EQ(canvas.Pixel(8, 3), c1);
    EXPECT_EQ(canvas.Pixel(9, 0), kWhite);
    EXPECT_EQ(canvas.Pixel(9, 1), RGB(9, 9, 9));
    EXPECT_EQ(canvas.Pixel(9, 3), RGB(9, 9, 9));
    gradient.Reset();
    // The colour changes after the pens were used once. A pen kept from the draw above would still
    // paint column 7 in c1.
    gradient.Color1 = RGB(1, 2, 3);
    gradient.DrawSeparator(canvas.dc(), 1, 7);
    EXPECT_EQ(canvas.Pixel(7, 0), RGB(1, 2, 3)) << "pens made again after a reset";
  }
}

// A system taskbar of the test's own, with the client height asked for.
class StandInTaskbar {
 public:
  explicit StandInTaskbar(int height) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = platform::kSystemTaskbarClass;
    // The class stays registered for the whole process, so this call fails for a second instance.
    // The result is ignored because the window can be made from the first registration.
    RegisterClassW(&wc);
    // A plain popup has no caption or border, so its client height equals the height passed in. It
    // is never shown.
    window_.reset(CreateWindowExW(0, platform::kSystemTaskbarClass, L"", WS_POPUP, 0, 0, 240, height, nullptr, nullptr,
                                  wc.hInstance, nullptr));
  }
  HWND get() const { return window_.get(); }

 private:
  platform::UniqueWindow window_;
};

TEST(BarTextFont, HeightFollowsTheSystemTaskbar) {
  ComScope com;
  struct Case {
    int taskbar;  // 0: none
    int height;
  } cases[] = {{26, 10}, {52, 20}, {0, 8}, {1, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taskbar);
    // Declared inside the loop so that each case's window is gone before the next case starts; the
    // case with no taskbar depends on that.
    std::unique_ptr<StandInTaskbar> taskbar;
    if (c.taskbar) {
      taskbar = std::make_unique<StandInTaskbar>(c.taskbar);
      ASSERT_NE(taskbar->get(), nullptr);
    }
    // The font is built once and kept, so it has to be dropped here or each case would get the
    // font of the one before.
    common::DestroyImageLoader();
    EXPECT_EQ(common::BarTextHeight(), 8) << "8 until the font is built";
    HFONT font = common::BarTextFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(common::BarTextFont(), font) << "built once";
    EXPECT_EQ(common::BarTextHeight(), c.height);
    LOGFONTW described{};
    GetObjectW(font, sizeof(described), &described);
    EXPECT_EQ(described.lfWeight, FW_BOLD);
    LOGFONTW system{};
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(system), &system);
    // A negative lfHeight asks for a character height rather than a cell height. The cast cuts
    // towards zero: with a system font height of 16, a text height of 10 gives -(10 - 0.8) = -9.2,
    // stored as -9.
    EXPECT_EQ(described.lfHeight, static_cast<LONG>(-(c.height - 0.05 * system.lfHeight)));
  }
  common::DestroyImageLoader();
}

TEST(ShadowText, WhiteOverABlackShadow) {
  ComScope com;
  StandInTaskbar taskbar(52);
  // Drops a font built earlier, so that the text uses one sized for the 52-pixel taskbar above.
  common::DestroyImageLoader();
  Canvas canvas(60, 30, RGB(0, 0, 255));
  common::DrawShadowText(canvas.dc(), RECT{0, 0, 60, 30}, L"88", true);
  int white = 0, black = 0, other = 0;
  // The limits start at the opposite ends, so the first white pixel sets both.
  int minX = 60, maxX = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) {
      COLORREF p = canvas.Pixel(x, y);
      if (p == RGB(255, 255, 255)) {
        ++white;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      } else if (p == RGB(0, 0, 0)) {
        ++black;
      } else if (p != RGB(0, 0, 255)) {
        ++other;
      }
    }
  EXPECT_GT(white, 10);
  EXPECT_GT(black, 0) << "the shadow shows one pixel down and right";
  // Columns run from 0 to 59, so the middle is 29 in whole numbers. The margin of 3 allows for
  // uneven space around the digits.
  EXPECT_NEAR((minX + maxX) / 2, 29, 3) << "centred";
  common::DestroyImageLoader();
}

TEST(IconMargin, FollowsTheIconSize) {
  ComScope com;
  common::DestroyImageLoader();
  common::GetImageLoader();
  // The expected value follows the system's icon size, so the test holds at either scale: 32-pixel
  // icons give 7, 48-pixel ones 14.
  EXPECT_EQ(common::IconMargin(), GetSystemMetrics(SM_CXICON) <= 32 ? 7 : 14);
}

}  // namespace
