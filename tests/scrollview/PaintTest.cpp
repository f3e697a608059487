// What a hosted list paints: the selection, the scroll indicator and its
// thumb, text placed alike with and without an icon, nothing without rows;
// and screenshots of a 50-row list at the profile's screen size.
#include <gtest/gtest.h>

#include "ViewHost.h"
#include "bar/core/AppState.h"
#include "bar/core/MenuFont.h"
#include "common/settings/ProgramFolder.h"
#include "support/DeviceHarness.h"

namespace scrollview_test {
namespace {

// Each list is put in a ViewHost, given its offset, selection or focus by plain assignment, and
// then drawn into a memory bitmap by Render. The pixels are compared with the TestSkin colours,
// which are far enough apart to tell which part of the painting reached a point. List and host
// share one skin, so an untouched pixel has the skin's background colour. The device test at the
// end takes another path: it loads a theme, lets the window itself paint and saves the screen.
constexpr SIZE kClient{160, 200};
constexpr int kRowHeight = 20;

// The limit parts the test skin's text from its background: kText adds up to 60 and kBackground to
// 592, while white selected text gives 765 and does not count as dark.
bool IsDark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 300; }

class Painting : public ::testing::Test {
 protected:
  void SetUp() override {
    // With 16 pixel small icons this is 18. The value lives in shared application state and is not
    // put back afterwards, so SetUp writes it again before each test.
    orlo::App().menuIconSize = GetSystemMetrics(SM_CYSMICON) + 2;
    orlo::RebuildMenuFont();
  }
  ManualClock clock;
  TestSkin skin;
};

TEST_F(Painting, ATallListShowsTheIndicatorWithItsThumbWhereTheListIs) {
  TestList list{50, kRowHeight, &skin};  // 1000 pixels, a fifth in sight
  ViewHost host{list, kClient, {0, 40}, &skin};
  list.offsetY = -400;
  std::vector<COLORREF> image = host.Render();
  // The indicator takes the last three columns. With a width of 160 the line is at x 157 and the
  // thumb fills 158 and 159.
  const int line = kClient.cx - 3;
  for (int y = 0; y < kClient.cy; ++y) ASSERT_EQ(host.Pixel(image, line, y), TestSkin::kIndicator) << "line, y " << y;
  // ratio 0.2: the thumb starts at 400 * 0.2 and is 200 * 0.2 high.
  for (int x : {kClient.cx - 2, kClient.cx - 1}) {
    // The thumb covers 80 up to but not including 120, so 119 is its last line, and 79 and 120
    // must already show the background.
    EXPECT_EQ(host.Pixel(image, x, 80), TestSkin::kIndicator) << "thumb top edge";
    EXPECT_EQ(host.Pixel(image, x, 119), TestSkin::kIndicator) << "thumb bottom edge";
    for (int y = 81; y < 119; ++y) ASSERT_EQ(host.Pixel(image, x, y), RGB(255, 255, 255)) << "thumb, y " << y;
    EXPECT_EQ(host.Pixel(image, x, 79), TestSkin::kBackground);
    EXPECT_EQ(host.Pixel(image, x, 120), TestSkin::kBackground);
  }
  // At the end of the list the thumb reaches the bottom.
  list.offsetY = kClient.cy - 1000;
  // The offset is now -800, so the thumb starts at 800 * 0.2 = 160 and its last line is 199, the
  // last of the view.
  image = host.Render();
  EXPECT_EQ(host.Pixel(image, kClient.cx - 1, kClient.cy - 1), TestSkin::kIndicator);
  EXPECT_EQ(host.Pixel(image, kClient.cx - 1, kClient.cy - 2), RGB(255, 255, 255));
}

TEST_F(Painting, AShortListShowsNoIndicator) {
  TestList list{5, kRowHeight, &skin};
  ViewHost host{list, kClient, {0, 40}, &skin};
  // Without a selection no highlight can colour the three columns checked below.
  list.selection = -1;
  std::vector<COLORREF> image = host.Render();
  for (int x = kClient.cx - 3; x < kClient.cx; ++x)
    for (int y = 0; y < kClient.cy; ++y) ASSERT_EQ(host.Pixel(image, x, y), TestSkin::kBackground) << x << "," << y;
}

TEST_F(Painting, TheSelectionIsHighlightedOnlyWithTheFocus) {
  TestList list{10, kRowHeight, &skin};
  ViewHost host{list, kClient, {0, 40}, &skin};
  list.selection = 2;
  std::vector<COLORREF> image = host.Render();
  // x 150 is to the right of the short row text, so the pixel shows the row's fill. Row 2 covers y
  // 40 to 59, and both edges are checked from inside and outside.
  EXPECT_EQ(host.Pixel(image, 150, 2 * kRowHeight), TestSkin::kSelection);
  EXPECT_EQ(host.Pixel(image, 150, 3 * kRowHeight - 1), TestSkin::kSelection);
  EXPECT_EQ(host.Pixel(image, 150, 3 * kRowHeight), TestSkin::kBackground);
  EXPECT_EQ(host.Pixel(image, 150, 2 * kRowHeight - 1), TestSkin::kBackground);
  list.hasFocus = false;
  image = host.Render();
  EXPECT_EQ(host.Pixel(image, 150, 2 * kRowHeight + 5), TestSkin::kBackground);
}

TEST_F(Painting, NoRowsPaintNothing) {
  TestList list{0, kRowHeight, &skin};
  // A height of 1000 in a view of 200 would call for an indicator, so the missing rows alone must
  // keep it away.
  list.contentHeight = 1000;  // even with a stale height
  ViewHost host{list, kClient, {0, 40}, &skin};
  // Row 0 does not exist here and GetRow answers null for it, which painting has to cope with.
  list.selection = 0;
  std::vector<COLORREF> image = host.Render();
  for (COLORREF c : image) ASSERT_EQ(c, TestSkin::kBackground);
}

TEST_F(Painting, TextStartsAtTheSamePlaceWithAndWithoutAnIcon) {
  TestList list{0, 0, &skin};
  const int icon = GetSystemMetrics(SM_CXSMICON);
  auto withIcon = std::make_unique<orlo::MenuEntry>(
      static_cast<HICON>(CopyImage(LoadIconW(nullptr, IDI_APPLICATION), IMAGE_ICON, icon, icon, 0)), L"Same text");
  ASSERT_NE(withIcon->GetIcon(), nullptr);
  // Measure before AddRow, because AddRow adds the entry's height to the content height at that
  // moment.
  orlo::MeasureRow(*withIcon);
  auto without = std::make_unique<orlo::MenuEntry>(nullptr, L"Same text");
  orlo::MeasureRow(*without);
  // Equal heights let h serve both as the height of the first row and as the top of the second.
  ASSERT_EQ(withIcon->height, without->height);
  const int h = without->height;
  list.AddRow(std::move(withIcon));
  list.AddRow(std::move(without));
  ViewHost host{list, kClient, {0, 40}, &skin};
  // Selected text is white, which IsDark would miss, so neither row may be selected.
  list.selection = -1;
  std::vector<COLORREF> image = host.Render();

  // Scans column by column from the left and answers the first x with a dark pixel, or -1 if there
  // is none. It starts behind the icon, at x 21 for a 16 pixel icon, so that dark icon pixels are
  // not taken for text.
  auto firstTextColumn = [&](int rowTop) {
    for (int x = 4 + icon + 1; x < kClient.cx; ++x)
      for (int y = rowTop; y < rowTop + h; ++y)
        if (IsDark(host.Pixel(image, x, y))) return x;
    return -1;
  };
  int first = firstTextColumn(0);
  int second = firstTextColumn(h);
  // Text begins at the row height plus 6. The two spare pixels allow for blank columns before the
  // first glyph's dark part; with h at 18 the range is 24 to 26.
  EXPECT_GE(first, h + 6);
  EXPECT_LE(first, h + 6 + 2);
  EXPECT_EQ(first, second);
  // The icon itself sits at x 4, one pixel below the row's top.
  bool iconDrawn = false;
  // An icon may have transparent parts, so one changed pixel anywhere in its square is enough.
  for (int x = 4; x < 4 + icon && !iconDrawn; ++x)
    for (int y = 1; y < 1 + icon; ++y)
      if (host.Pixel(image, x, y) != TestSkin::kBackground) iconDrawn = true;
  EXPECT_TRUE(iconDrawn);
  for (int y = 0; y < h; ++y) EXPECT_EQ(host.Pixel(image, 3, y), TestSkin::kBackground);
}

// Fifty rows on the booted device, in the shipped colour scheme over the
// Today background, placed and sized as the start menu's popup under the
// system taskbar: a few rows with icons, scrolled a little, a selection and
// the indicator.
TEST(DeviceScreenshot, FiftyRowsUnderTheSystemTaskbar) {
  testing_device::BootedDevice device;
  ASSERT_TRUE(device.ok());
  orlo::App().menuIconSize = GetSystemMetrics(SM_CYSMICON) + 2;
  orlo::RebuildMenuFont();
  common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
  common::Skin skin;
  ASSERT_NO_THROW(skin.LoadTheme(L"default.csm"));
  skin.ResetBackgrounds();
  skin.BuildBackgrounds();

  const LPCWSTR icons[] = {IDI_APPLICATION, IDI_INFORMATION, IDI_WARNING, IDI_QUESTION};
  const int iconSize = GetSystemMetrics(SM_CXSMICON);
  TestList list{0, 0, &skin};
  for (int i = 0; i < 50; ++i) {
    HICON icon = nullptr;
    // Two rows of three get an icon; i = 2, 5, 8 and so on stay without, so both kinds of row
    // appear side by side.
    if (i % 3 != 2)
      icon = static_cast<HICON>(CopyImage(LoadIconW(nullptr, icons[i % 4]), IMAGE_ICON, iconSize, iconSize, 0));
    auto entry = std::make_unique<orlo::MenuEntry>(icon, L"Program " + std::to_wstring(i + 1));
    orlo::MeasureRow(*entry);
    list.AddRow(std::move(entry));
  }
  RECT taskbar{};
  GetWindowRect(device.taskbar(), &taskbar);
  const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  SIZE preferred = list.GetPreferredSize();
  // The height is cut to what remains under the taskbar, whose bottom edge is also the top of the
  // host window.
  SIZE size{std::min<LONG>(preferred.cx, screenW), std::min<LONG>(preferred.cy, screenH - taskbar.bottom)};
  ASSERT_GT(list.contentHeight, size.cy) << "fifty rows fit: no indicator to see";
  ViewHost host{list, size, {0, taskbar.bottom}, &skin};
  // Two rows are scrolled away, so the selected index 4 appears as the third row in sight.
  list.offsetY = -2 * list.rows[0]->height;
  list.selection = 4;
  // Assigning the fields does not repaint the window. It has to be invalidated and updated before
  // the screen is saved, or the picture would show the list at rest.
  InvalidateRect(host.get(), nullptr, FALSE);
  UpdateWindow(host.get());
  host.Settle();
  EXPECT_TRUE(testing_device::SaveScreenshot("scrollview-50-rows"));
}

}  // namespace
}  // namespace scrollview_test
