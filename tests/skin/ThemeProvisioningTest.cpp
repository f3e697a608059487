// Skin test on a booted device: the Today theme the first boot provisions
// gives the skin what it paints with: a dark taskbar colour for the bar's
// gradient edges (white glyphs must read on it), a wallpaper that loads, and
// a watermark of the screen's size in the Windows folder.
#include <gtest/gtest.h>
#include <objbase.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/DeviceState.h"
#include "platform/Handles.h"
#include "platform/ImageFile.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "support/DeviceHarness.h"

namespace {

struct ComScope {
  ComScope() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComScope() { CoUninitialize(); }
};

// Relative luminance of a 0x00BBGGRR colour.
double Luminance(COLORREF colour) {
  auto channel = [](BYTE value) {
    double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(GetRValue(colour)) + 0.7152 * channel(GetGValue(colour)) + 0.0722 * channel(GetBValue(colour));
}

double ContrastWithWhite(COLORREF colour) { return 1.05 / (Luminance(colour) + 0.05); }

std::vector<COLORREF> ColorTable() {
  std::vector<COLORREF> table(200);
  platform::UniqueKey key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, platform::state::kColor, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
    return {};
  DWORD size = static_cast<DWORD>(table.size() * sizeof(COLORREF));
  if (RegQueryValueExW(key.get(), platform::state::kShColor, nullptr, nullptr, reinterpret_cast<BYTE*>(table.data()),
                       &size) != ERROR_SUCCESS)
    return {};
  table.resize(size / sizeof(COLORREF));
  return table;
}

bool Loads(const std::wstring& path, LONG* width = nullptr, LONG* height = nullptr) {
  platform::UniqueBitmap bitmap(platform::LoadImageFile(path));
  if (!bitmap) return false;
  BITMAP info{};
  GetObjectW(bitmap.get(), sizeof(info), &info);
  if (width) *width = info.bmWidth;
  if (height) *height = info.bmHeight;
  return true;
}

class ThemeProvisioning : public ::testing::Test {
 protected:
  ComScope com_;
  testing_device::BootedDevice device_;
};

TEST_F(ThemeProvisioning, TheBarsThemeColoursCarryWhiteGlyphs) {
  ASSERT_TRUE(device_.ok());
  std::vector<COLORREF> table = ColorTable();
  ASSERT_GT(table.size(), 47u);
  // The bar's gradient runs from value "34" at its edges to entry 12 in its
  // middle; the white start button and notification glyphs stand at the edges.
  std::optional<DWORD> edge = platform::RegReadDword(HKEY_LOCAL_MACHINE, platform::state::kColor, L"34");
  ASSERT_TRUE(edge.has_value());
  EXPECT_EQ(*edge, table[5]) << "the taskbar's dark colour";
  EXPECT_GE(ContrastWithWhite(*edge), 4.5);
  EXPECT_GE(ContrastWithWhite(table[12]), 3.0) << "the middle of the bar, behind the task icons";
}

TEST_F(ThemeProvisioning, TheWallpaperAndTheWatermarkOfThisScreenLoad) {
  ASSERT_TRUE(device_.ok());
  std::optional<std::wstring> wall =
      platform::RegReadString(HKEY_CURRENT_USER, platform::state::kToday, platform::state::kTodayWall);
  ASSERT_TRUE(wall.has_value());
  EXPECT_TRUE(Loads(*wall)) << std::string(wall->begin(), wall->end());

  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  std::wstring windows = platform::SpecialFolderPath(platform::kFolderWindows);
  std::wstring watermark =
      windows + L"\\stwater_" + std::to_wstring(width) + L"_" + std::to_wstring(height) + L".png";
  LONG w = 0, h = 0;
  ASSERT_TRUE(Loads(watermark, &w, &h)) << std::string(watermark.begin(), watermark.end());
  EXPECT_EQ(w, width);
  EXPECT_EQ(h, height) << "a watermark as tall as the screen is used without a fallback";
}

}  // namespace
