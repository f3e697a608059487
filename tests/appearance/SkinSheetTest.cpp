// Pictures of the skin for a person to look at, rendered on a booted device
// with the appearance code itself: the device's screen as the bar and its
// popups see it (the bar background under the system taskbar, the popup
// background below), and a sheet of every default skin image of the
// device's icon size, each on a checkerboard (shows the alpha edges) and on
// the bar (shows the white glyphs), named in shadowed bar text.
//
// The PNGs go to ORLO_SKIN_SCREENSHOT_DIR (a host folder), else to the
// build folder's skin-screenshots; scripts/skin-screenshots.sh runs this
// test at QVGA and VGA and lists them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Fixtures.h"
#include "common/image/ImageLoader.h"
#include "common/settings/ProgramFolder.h"
#include "common/appearance/ShadowText.h"
#include "common/appearance/Skin.h"
#include "platform/ImagingFactory.h"
#include "support/DeviceHarness.h"

#ifndef ORLO_SKIN_SCREENSHOT_DEFAULT
#define ORLO_SKIN_SCREENSHOT_DEFAULT ""
#endif

namespace {

using namespace appearance_test;

constexpr wchar_t kProgramFolder[] = L"C:\\Program Files\\ZovoDad\\";

std::wstring OutputFolder() {
  const char* env = std::getenv("ORLO_SKIN_SCREENSHOT_DIR");
  std::string host = env && *env ? env : ORLO_SKIN_SCREENSHOT_DEFAULT;
  std::wstring folder = L"Z:";
  for (char c : host) folder += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder + L"\\";
}

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

int ClientHeight(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r.bottom;
}

void FillChecker(HDC dc, const RECT& rect, int square) {
  platform::UniqueBrush light(CreateSolidBrush(RGB(230, 230, 230))), dark(CreateSolidBrush(RGB(180, 180, 180)));
  for (LONG y = rect.top; y < rect.bottom; y += square)
    for (LONG x = rect.left; x < rect.right; x += square) {
      RECT cell{x, y, std::min(x + square, rect.right), std::min(y + square, rect.bottom)};
      FillRect(dc, &cell, (((x - rect.left) / square + (y - rect.top) / square) % 2) ? dark.get() : light.get());
    }
}

class SkinSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device.ok()) << testing_device::DescribeWindows();
    common::SetProgramFolder(kProgramFolder);
    skin.LoadTheme(L"default.csm");
    skin.ResetBackgrounds();
    skin.BuildBackgrounds();
  }
  void TearDown() override { common::SetProgramFolder(L""); }

  std::wstring Name(const wchar_t* what) const {
    return OutputFolder() + what + L"-" + Widen(testing_device::CurrentProfile().name) + L".png";
  }

  ComScope com;
  testing_device::BootedDevice device;
  common::Skin skin;
};

TEST_F(SkinSheet, TheScreenAsTheBarAndItsPopupsSeeIt) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  const int bar = ClientHeight(device.taskbar());
  ASSERT_GT(bar, 0);
  EXPECT_NE(skin.BackgroundBitmap(), nullptr) << "the device's wallpaper makes the popup background";
  Canvas canvas(width, height, RGB(255, 0, 255));
  // The popup background under a window covering the screen below the bar.
  platform::UniqueWindow below(
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, bar, width, height - bar, nullptr, nullptr, nullptr, nullptr));
  ASSERT_TRUE(below);
  SetViewportOrgEx(canvas.dc(), 0, bar, nullptr);
  skin.FillFromBackground(canvas.dc(), RECT{0, 0, width, height - bar}, below.get());
  SetViewportOrgEx(canvas.dc(), 0, 0, nullptr);
  skin.PaintBackground(canvas.dc(), RECT{0, 0, width, bar});
  // A few of the bar's images on it, as the task panel places them.
  int x = 2;
  for (const wchar_t* name : {L"winlogo24.png", L"taskmanager.png", L"tabbedpanel.png"}) {
    auto image = common::GetImageLoader().Load(std::wstring(kProgramFolder) + L"skins\\" + name);
    image->Draw(canvas.dc(), x, (bar - image->GetSize().cy) / 2);
    x += image->GetSize().cx + 4;
  }
  common::DrawShadowText(canvas.dc(), RECT{x, 0, width, bar}, L"12:34", true);
  EXPECT_EQ(canvas.Pixel(0, bar - 1), RGB(0, 0, 0)) << "the bar's bottom line";
  EXPECT_NE(canvas.Pixel(width / 2, height - 1), RGB(255, 0, 255)) << "the background fills the screen";
  ASSERT_TRUE(SavePng(canvas, Name(L"bar")));
  std::wcout << L"wrote " << Name(L"bar") << std::endl;
}

TEST_F(SkinSheet, EveryDefaultImageOfTheIconSize) {
  const bool medium = GetSystemMetrics(SM_CXICON) > 32;
  const std::wstring folder = std::wstring(kProgramFolder) + L"skins\\default\\" + (medium ? L"medium\\" : L"small\\");
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data;
  platform::UniqueFind find(FindFirstFileW((folder + L"*.*").c_str(), &data));
  if (find) {
    do
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(data.cFileName);
    while (FindNextFileW(find.get(), &data));
  }
  std::sort(names.begin(), names.end());
  ASSERT_FALSE(names.empty()) << "no default skin installed";
  // Every image of the skin decodes.
  std::vector<std::unique_ptr<common::Image>> images;
  for (const auto& name : names) {
    images.push_back(skin.LoadSkinImage(name));
    EXPECT_NE(images.back()->NativeImage(), nullptr) << std::string(name.begin(), name.end());
  }
  // Flowed left to right: each entry the image on a checkerboard and on
  // the bar, its name below in the bar's text.
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int label = common::BarTextHeight() + 4;
  struct Entry {
    RECT box;
    int pictureSide;
  };
  std::vector<Entry> layout;
  int x = 0, y = 0, rowHeight = 0;
  {
    Canvas measure(1, 1);
    platform::SelectScope font(measure.dc(), common::BarTextFont());
    for (size_t i = 0; i < images.size(); ++i) {
      const SIZE size = images[i]->GetSize();
      const int side = std::max<int>(size.cx, size.cy) + 4;
      SIZE text{};
      GetTextExtentPoint32W(measure.dc(), names[i].c_str(), static_cast<int>(names[i].size()), &text);
      const int boxWidth = std::max<int>(2 * side + 6, text.cx + 6), boxHeight = side + 4 + label;
      if (x > 0 && x + boxWidth > width) {
        x = 0;
        y += rowHeight;
        rowHeight = 0;
      }
      layout.push_back({RECT{x, y, x + boxWidth, y + boxHeight}, side});
      x += boxWidth;
      rowHeight = std::max(rowHeight, boxHeight);
    }
  }
  Canvas canvas(width, y + rowHeight, RGB(255, 255, 255));
  for (size_t i = 0; i < images.size(); ++i) {
    const RECT& box = layout[i].box;
    const int side = layout[i].pictureSide;
    RECT checker{box.left + 2, box.top + 2, box.left + 2 + side, box.top + 2 + side};
    FillChecker(canvas.dc(), checker, medium ? 8 : 4);
    RECT onBar{checker.right + 2, checker.top, checker.right + 2 + side, checker.bottom};
    skin.PaintBackground(canvas.dc(), onBar);
    const SIZE size = images[i]->GetSize();
    images[i]->Draw(canvas.dc(), checker.left + (side - size.cx) / 2, checker.top + (side - size.cy) / 2);
    images[i]->Draw(canvas.dc(), onBar.left + (side - size.cx) / 2, onBar.top + (side - size.cy) / 2);
    RECT text{box.left + 1, checker.bottom + 1, box.right - 1, box.bottom - 1};
    skin.PaintBackground(canvas.dc(), text);
    common::DrawShadowText(canvas.dc(), RECT{text.left + 2, text.top, text.right, text.bottom}, names[i], false);
  }
  ASSERT_TRUE(SavePng(canvas, Name(L"skin-sheet")));
  std::wcout << L"wrote " << Name(L"skin-sheet") << L" (" << images.size() << L" images)" << std::endl;
}

}  // namespace
