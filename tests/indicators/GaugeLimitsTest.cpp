// A gauge's bar with hand-edited zone percentages at the 32-bit limits: the
// zone ends are held inside the bar (a percentage beyond 100 makes its zone
// cover the whole bar) instead of overflowing the conversion to pixels.
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <memory>
#include <string>

#include "bar/items/IndicatorModel.h"
#include "common/appearance/ColorScheme.h"
#include "common/appearance/ZoneGradient.h"
#include "platform/Dib.h"
#include "platform/Handles.h"

namespace {

constexpr int kWidth = 240, kHeight = 10;
constexpr COLORREF kColours[] = {RGB(220, 0, 0), RGB(230, 230, 0), RGB(0, 200, 0), RGB(90, 90, 200)};

// A gauge whose level is set by the test.
class FixedGauge : public orlo::IndicatorModel {
 public:
  explicit FixedGauge(int level) { level_ = level; }
  bool Update(bool) override { return false; }
  std::wstring ValueText() const override { return L""; }
};

// One letter per pixel of the bar's middle row: R, Y, G, E (empty) or '.'.
std::string DrawnRow(FixedGauge& gauge) {
  common::GradientSet painters;
  for (COLORREF c : kColours) painters.push_back(std::make_unique<common::ZoneGradient>(c, c, c, c, c));
  void* bits = nullptr;
  platform::UniqueBitmap bitmap = platform::CreateDib32(kWidth, kHeight, bits);
  platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  if (!bitmap || !dc) return "no canvas";
  platform::SelectScope select(dc.get(), bitmap.get());
  gauge.DrawBar(dc.get(), painters);
  std::string row;
  for (int x = 0; x < kWidth; ++x) {
    const COLORREF pixel = GetPixel(dc.get(), x, kHeight / 2);
    const char* letters = "RYGE";
    char letter = '.';
    for (int i = 0; i < 4; ++i)
      if (pixel == kColours[i]) letter = letters[i];
    row += letter;
  }
  return row;
}

std::string Spans(std::initializer_list<std::pair<char, int>> spans) {
  std::string row;
  for (auto [letter, count] : spans) row += std::string(count, letter);
  return row;
}

TEST(GaugeLimits, ZonePercentagesAtThe32BitLimitsStayInsideTheBar) {
  struct Case {
    const char* what;
    uint32_t options;
    int red, yellow, level;
    std::string expected;
  } cases[] = {
      {"a red zone of 2^31-1 percent is the whole bar", 0, INT_MAX, 30, 120, Spans({{'R', 240}})},
      {"zones of -2^31 percent end at the start", 0, INT_MIN, INT_MIN, 120, Spans({{'G', 120}, {'E', 120}})},
      {"all zones: a yellow zone to 2^31-1 percent", 0x1, 10, INT_MAX, 120,
       Spans({{'R', 24}, {'Y', 96}, {'E', 120}})},
      {"one colour: the level's zone of huge zones", 0x100, INT_MAX, INT_MAX, 120, Spans({{'R', 240}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixedGauge gauge(c.level);
    common::IndicatorOptions options;
    options.options = c.options;
    options.zonePercent1 = c.red;
    options.zonePercent2 = c.yellow;
    options.gridPercent = INT_MAX;
    gauge.SetParameters(options);
    gauge.SetRect(RECT{0, 0, kWidth, kHeight});
    EXPECT_EQ(DrawnRow(gauge), c.expected);
  }
}

}  // namespace
