// Skin test on a booted device: the bar's background painted by the Skin
// from the provisioned theme, with the default skin's highlight mask, and
// the default skin's buttons drawn on it. White glyphs must read on the
// bar's edges where the buttons stand, and the mask must brighten the upper
// half. The picture is saved beside the screenshots (skin-bar-PROFILE.png)
// for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "../appearance/Fixtures.h"
#include "common/image/ImageLoader.h"
#include "common/settings/ProgramFolder.h"
#include "common/appearance/Skin.h"
#include "support/DeviceHarness.h"

namespace {

using appearance_test::Canvas;

constexpr wchar_t kProgram[] = L"C:\\Program Files\\ZovoDad\\";

double Luminance(COLORREF colour) {
  auto channel = [](BYTE value) {
    double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(GetRValue(colour)) + 0.7152 * channel(GetGValue(colour)) + 0.0722 * channel(GetBValue(colour));
}

double ContrastWithWhite(COLORREF colour) { return 1.05 / (Luminance(colour) + 0.05); }

// Saved into the screenshot folder, a host path that Wine shows on drive Z:.
void SavePicture(const Canvas& canvas, const std::string& name) {
  const char* folder = std::getenv("ORLO_SCREENSHOT_DIR");
  if (!folder || !*folder) return;
  std::wstring path = L"Z:";
  for (const char* c = folder; *c; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  CreateDirectoryW(path.c_str(), nullptr);
  path += L"\\" + std::wstring(name.begin(), name.end());
  appearance_test::Pixels pixels;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      COLORREF c = canvas.Pixel(x, y);
      pixels.push_back(0xFF000000u | GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
    }
  appearance_test::WritePng(path, canvas.width(), canvas.height(), pixels);
}

class SkinOnBar : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.ok());
    common::SetProgramFolder(kProgram);
    RECT client{};
    GetClientRect(device_.taskbar(), &client);
    height_ = client.bottom;
    width_ = GetSystemMetrics(SM_CXSCREEN);
  }
  void TearDown() override { common::SetProgramFolder(L""); }

  appearance_test::ComScope com_;
  testing_device::BootedDevice device_;
  int width_ = 0, height_ = 0;
};

TEST_F(SkinOnBar, WhiteButtonsReadOnTheThemedBarUnderItsHighlight) {
  common::Skin skin;
  skin.ResetBackgrounds();
  Canvas canvas(width_, height_);
  skin.PaintBackground(canvas.dc(), RECT{0, 0, width_, height_});

  // Below the highlight and above the bottom lines, at the left edge where
  // the start button stands and in the middle behind the task icons.
  const int lower = height_ * 3 / 4;
  EXPECT_GE(ContrastWithWhite(canvas.Pixel(1, lower)), 4.5) << appearance_test::Hex(canvas.Pixel(1, lower));
  EXPECT_GE(ContrastWithWhite(canvas.Pixel(width_ / 2, lower)), 3.0);
  EXPECT_GT(Luminance(canvas.Pixel(1, 1)), Luminance(canvas.Pixel(1, lower))) << "the highlight mask brightens the top";

  const bool large = GetSystemMetrics(SM_CXICON) > 32;
  auto start = common::GetImageLoader().Load(std::wstring(kProgram) + (large ? L"skins\\winlogo48.png" : L"skins\\winlogo24.png"));
  auto notify = common::GetImageLoader().Load(std::wstring(kProgram) + L"skins\\notify.png");
  auto download = common::GetImageLoader().Load(std::wstring(kProgram) + L"skins\\download.png");
  ASSERT_TRUE(start && notify && download);
  const SIZE startSize = start->GetSize(), notifySize = notify->GetSize(), downloadSize = download->GetSize();
  ASSERT_LE(startSize.cy, height_);
  ASSERT_LE(notifySize.cy, height_);
  start->Draw(canvas.dc(), 0, (height_ - startSize.cy) / 2);
  const int side = notifySize.cy;
  notify->DrawStripFrame(canvas.dc(), width_ - downloadSize.cx - 2 * side, (height_ - side) / 2, 0);
  notify->DrawStripFrame(canvas.dc(), width_ - downloadSize.cx - side, (height_ - side) / 2, 2);
  download->Draw(canvas.dc(), width_ - downloadSize.cx, (height_ - downloadSize.cy) / 2);

  // The middle of the start button's top-left square is white, its alpha
  // edge blended into the bar rather than boxed.
  const int top = (height_ - startSize.cy) / 2;
  COLORREF glyph = canvas.Pixel(startSize.cx * 7 / 24, top + startSize.cy * 7 / 24);
  EXPECT_TRUE(appearance_test::Near(glyph, RGB(255, 255, 255), 8)) << appearance_test::Hex(glyph);
  EXPECT_FALSE(appearance_test::Near(canvas.Pixel(0, top), RGB(255, 255, 255), 60)) << "the button's corner is clear";
  SavePicture(canvas, "skin-bar-" + testing_device::CurrentProfile().name + ".png");
}

}  // namespace
