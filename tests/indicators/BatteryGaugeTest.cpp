// The battery gauge on a booted device: a child window of the device
// shell's taskbar, driven by the device's remote control. Its zones in the
// three fill modes, the grid, the text, the charging run and the two
// notifications on the battery state value are read back from the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "bar/items/BatteryIndicator.h"
#include "common/BarMessages.h"
#include "indicators/GaugeTesting.h"

namespace gauges {
namespace {

using namespace std::chrono_literals;
using testing_device::WaitUntil;

// The option bits the tests combine: 0x1 draws every zone up to the charge, 0x4 the number, 0x8
// the grid, 0x10 the charging run, 0x80 the number without a bar, and 0x100 fills the whole width
// in the colour of the charge's zone.
constexpr uint32_t kText = 0x4;

class BatteryGauge : public GaugeTest {
 protected:
  // Without a rectangle the gauge takes the fixture's GaugeRect. The settings are written first
  // because the gauge is built from them; red ends at 10 % and yellow at 30 % throughout.
  std::unique_ptr<orlo::BatteryIndicator> Make(uint32_t options, int grid = 5, RECT rect = {}) {
    if (IsRectEmpty(&rect)) rect = GaugeRect();
    settings->barOptions->battery = {options, grid, 10, 30};
    auto gauge = std::make_unique<orlo::BatteryIndicator>(*settings, skin);
    EXPECT_TRUE(gauge->Create(GetModuleHandleW(nullptr), true, rect));
    return gauge;
  }
  // As a reload does: new values, then the move that re-sizes the model.
  void Reconfigure(orlo::BatteryIndicator& gauge, uint32_t options, int grid = 5) {
    settings->barOptions->battery = {options, grid, 10, 30};
    gauge.ApplySettings(*settings);
    gauge.Move(gauge.rect(), true);
  }
  // Sets the device's battery and waits until the gauge has read it.
  void SetBattery(orlo::BatteryIndicator& gauge, int percent, int flag) {
    Devctl(L"battery " + std::to_wstring(percent) + L" " + std::to_wstring(flag));
    // Only the percentage is waited for, capped at 100, so 255 is awaited as 100. A call that
    // changes the flag alone may return before the gauge has seen it; tests that depend on the
    // flag therefore change the charge too.
    const int shown = std::min(percent, 100);
    ASSERT_TRUE(WaitUntil([&] { return gauge.battery().percent() == shown; }, 5s)) << "the gauge never read " << percent;
  }
  // Empty columns ('E') and grid lines ('|') do not count, so the result equals the charge's width
  // only while the grid is off.
  static int Filled(const std::string& row) {
    return static_cast<int>(std::count_if(row.begin(), row.end(), [](char c) { return c == 'R' || c == 'Y' || c == 'G'; }));
  }
};

struct FillCase {
  const char* name;
  int percent;
  uint32_t options;
  // Spans in percent of the width: zone, from, to.
  std::vector<std::tuple<char, int, int>> spans;
};

// Red zone to 10 %, yellow to 30 %.
const FillCase kFillCases[] = {
    {"low shows the whole red zone", 5, 0, {{'R', 0, 10}, {'E', 10, 100}}},
    {"empty shows the whole red zone", 0, 0, {{'R', 0, 10}, {'E', 10, 100}}},
    {"yellow level", 20, 0, {{'Y', 0, 20}, {'E', 20, 100}}},
    {"green level", 60, 0, {{'G', 0, 60}, {'E', 60, 100}}},
    {"full", 100, 0, {{'G', 0, 100}}},
    {"all zones, low", 5, 0x1, {{'R', 0, 5}, {'E', 5, 100}}},
    {"all zones, yellow", 20, 0x1, {{'R', 0, 10}, {'Y', 10, 20}, {'E', 20, 100}}},
    {"all zones, green", 60, 0x1, {{'R', 0, 10}, {'Y', 10, 30}, {'G', 30, 60}, {'E', 60, 100}}},
    {"zone fill, low", 5, 0x100, {{'R', 0, 100}}},
    {"zone fill, yellow", 20, 0x100, {{'Y', 0, 100}}},
    {"zone fill, green", 60, 0x100, {{'G', 0, 100}}},
};

TEST_F(BatteryGauge, ZonesOfTheThreeFillModes) {
  auto gauge = Make(0);
  for (const FillCase& c : kFillCases) {
    SCOPED_TRACE(c.name);
    Reconfigure(*gauge, c.options);
    SetBattery(*gauge, c.percent, 1);
    const Picture shot = Shot(*gauge);
    // Borders are truncated to whole pixels: at a width of 96, 10 % is 9.6 and becomes 9, 30 % is
    // 28.8 and becomes 28. Neighbouring spans share a border, so no column is left out or counted
    // twice.
    const double k = shot.width * 0.01;
    std::vector<Span> spans;
    for (auto [zone, from, to] : c.spans) spans.push_back({zone, static_cast<int>(from * k), static_cast<int>(to * k)});
    // Every row shows the zones; the text is off.
    EXPECT_EQ(ZoneRow(shot, shot.height - 1), Row(shot.width, spans));
    EXPECT_EQ(ZoneRow(shot, shot.height / 2), Row(shot.width, spans));
  }
}

TEST_F(BatteryGauge, FivePercentDrawsTheRedZoneAndTheNumber) {
  auto gauge = Make(kText);
  SetBattery(*gauge, 5, 4);
  const Picture shot = Shot(*gauge);
  const int red = static_cast<int>(10 * shot.width * 0.01);
  EXPECT_EQ(ZoneRow(shot, shot.height - 1), Row(shot.width, {{'R', 0, red}, {'E', red, shot.width}}));
  const auto text = MaskOf(shot, RGB(0, 0, 0));
  EXPECT_GT(CountOf(text), 0);
  EXPECT_EQ(text, TextMask(L"5", shot.width, shot.height)) << "the text is not \"5\"";
  EXPECT_NE(text, TextMask(L"50", shot.width, shot.height));
}

TEST_F(BatteryGauge, UnknownChargeShowsAFullBarAndOneHundred) {
  auto gauge = Make(0x17);  // the default options: all zones, text, charging run
  // Showing 40 first keeps the wait for 100 from passing on an older reading of 100.
  SetBattery(*gauge, 40, 1);
  // The flag 255 contains the charging bit 8 and the options ask for the run, yet the bar has to
  // stand full.
  SetBattery(*gauge, 255, 255);
  const Picture shot = Shot(*gauge);
  const double k = shot.width * 0.01;
  const int red = static_cast<int>(10 * k), yellow = static_cast<int>(30 * k);
  EXPECT_EQ(ZoneRow(shot, shot.height - 1),
            Row(shot.width, {{'R', 0, red}, {'Y', red, yellow}, {'G', yellow, shot.width}}));
  EXPECT_EQ(MaskOf(shot, RGB(0, 0, 0)), TextMask(L"100", shot.width, shot.height));
}

TEST_F(BatteryGauge, ChargingRunsOnePercentOfTheWidthPerSecondWhileTheTextStays) {
  auto gauge = Make(0x15);  // all zones, text, charging run
  // At 42 % the run has far more steps before it than fit into 5.5 s, so the fill should rise
  // throughout; a drop back to 0 would fail the step check.
  SetBattery(*gauge, 42, 8);
  const Picture first = Shot(*gauge);
  const std::vector<bool> text42 = TextMask(L"42", first.width, first.height);

  struct Frame {
    std::chrono::steady_clock::time_point at;
    int filled;
  };
  std::vector<Frame> frames;
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < 5500ms) {
    const Picture shot = Shot(*gauge, 20ms);
    frames.push_back({std::chrono::steady_clock::now(), Filled(ZoneRow(shot, shot.height - 1))});
    EXPECT_EQ(MaskOf(shot, RGB(0, 0, 0)), text42) << "the text stays 42 while the bar runs";
    WaitUntil([] { return false; }, 150ms);
  }
  const int width = gauge->rect().right - gauge->rect().left;
  std::vector<double> intervals;
  // The first interval runs from the first frame, not from a step, so it can be too short; it
  // stays at index 0 and out of the median below.
  auto changedAt = frames.front().at;
  for (size_t i = 1; i < frames.size(); ++i) {
    if (frames[i].filled == frames[i - 1].filled) continue;
    // One step of 1 % at a time, never beyond the charge.
    const int step = static_cast<int>(std::lround(frames[i].filled / (width * 0.01)));
    // Truncation makes the steps uneven: at a width of 150 the fills are 1, 3, 4, 6, growing by 2
    // or 1 pixels against 1.5, hence the tolerance of one.
    EXPECT_NEAR(frames[i].filled - frames[i - 1].filled, width * 0.01, 1.0) << "at step " << step;
    EXPECT_LE(frames[i].filled, static_cast<int>(width * 0.42));
    intervals.push_back(std::chrono::duration<double>(frames[i].at - changedAt).count());
    changedAt = frames[i].at;
  }
  ASSERT_GE(intervals.size(), 4u) << "the bar hardly moved in 5.5 s";
  EXPECT_LE(intervals.size(), 6u) << "the bar moves faster than once a second";
  // Sorting from the second element leaves the partial first interval alone. With five intervals
  // the index is 1 + 4 / 2 = 3, the third of the four whole ones; a median keeps one late frame
  // from failing the test.
  std::sort(intervals.begin() + 1, intervals.end());
  EXPECT_NEAR(intervals[1 + (intervals.size() - 1) / 2], 1.0, 0.35) << "median time between steps";
}

TEST_F(BatteryGauge, TheChargingRunStartsOverAfterTheCharge) {
  auto gauge = Make(0x15);
  // A charge of 2 gives a cycle of three steps, short enough to start over within the 8 s.
  SetBattery(*gauge, 2, 8);
  std::vector<int> steps;
  WaitUntil([&] {
    // The condition records as it polls, adding a step when it differs from the last. The run may
    // be joined at any step, so the check below compares neighbours, not fixed values.
    if (steps.empty() || steps.back() != gauge->battery().animationStep()) steps.push_back(gauge->battery().animationStep());
    return steps.size() >= 5;
  }, 8s);
  ASSERT_GE(steps.size(), 5u);
  for (size_t i = 1; i < steps.size(); ++i)
    EXPECT_EQ(steps[i], (steps[i - 1] + 1) % 3) << "0, 1, 2 and over again at 2 %";
  EXPECT_EQ(gauge->battery().ValueText(), L"2");
}

struct StillCase {
  const char* name;
  uint32_t options;
  int percent;
  int flag;
};

TEST_F(BatteryGauge, NoRunWithoutTheOptionOrWithAnotherFlagBeside) {
  // The three charges differ so that SetBattery waits for a fresh reading in each case.
  const StillCase cases[] = {
      {"option 0x10 clear", 0x5, 42, 8},
      {"charging and low", 0x15, 43, 8 | 2},
      {"high, not charging", 0x15, 44, 1},
  };
  auto gauge = Make(0x5);
  for (const StillCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reconfigure(*gauge, c.options);
    SetBattery(*gauge, c.percent, c.flag);
    const Picture before = Shot(*gauge);
    WaitUntil([] { return false; }, 2500ms);
    const Picture after = Shot(*gauge);
    EXPECT_EQ(ZoneRow(after, after.height - 1), ZoneRow(before, before.height - 1)) << "the bar stays";
    const int level = static_cast<int>(after.width * c.percent * 0.01);
    // Standing still is not enough: a bar stopped in mid-run would pass the check above, so the
    // fill must also match the charge.
    EXPECT_EQ(Filled(ZoneRow(after, after.height - 1)), level);
  }
}

struct GridCase {
  int grid;
  uint32_t options;
  bool lines;
};

TEST_F(BatteryGauge, GridLinesEveryGridPercentOnlyFromTwoTo99) {
  // The cases take both sides of the limits, 1 and 2, 99 and 100, and show that a valid grid draws
  // nothing without bit 0x8.
  const GridCase cases[] = {
      {1, 0x9, false}, {100, 0x9, false}, {0, 0x9, false}, {10, 0x1, false},
      {10, 0x9, true}, {2, 0x9, true},    {99, 0x9, true}, {25, 0x8, true},
  };
  auto gauge = Make(0x9);
  SetBattery(*gauge, 50, 1);
  for (const GridCase& c : cases) {
    SCOPED_TRACE("grid " + std::to_string(c.grid) + ", options " + std::to_string(c.options));
    Reconfigure(*gauge, c.options, c.grid);
    const Picture shot = Shot(*gauge);
    const double k = shot.width * 0.01;
    const int red = static_cast<int>(10 * k), yellow = static_cast<int>(30 * k), level = static_cast<int>(50 * k);
    std::string expected = (c.options & 0x1)
                               ? Row(shot.width, {{'R', 0, red}, {'Y', red, yellow}, {'G', yellow, level}, {'E', level, shot.width}})
                               : Row(shot.width, {{'G', 0, level}, {'E', level, shot.width}});
    // A line's border column lies one pixel after the line, at each grid
    // percent of the width.
    if (c.lines)
      for (int i = 0; i <= 100; i += c.grid) {
        // At a width of 150 a grid of 25 gives columns 0, 37, 75 and 112; 100 % lands on 150,
        // outside the row, and is dropped. A grid of 0 would never end this loop, but its case
        // expects no lines and does not get here.
        const int x = static_cast<int>(i * k);
        if (x < shot.width) expected[x] = '|';
      }
    EXPECT_EQ(ZoneRow(shot, shot.height - 1), expected);
  }
}

TEST_F(BatteryGauge, OnlyNumbersDrawsTheTextInTheSkinsColourOverTheBackground) {
  auto gauge = Make(0x80 | kText);
  SetBattery(*gauge, 63, 1);
  Picture shot = Shot(*gauge);
  EXPECT_EQ(ZoneRow(shot, shot.height / 2).find_first_of("RYGE|"), std::string::npos) << "no bar";
  EXPECT_EQ(MaskOf(shot, skin->MenuTextColor()), TextMask(L"63", shot.width, shot.height));

  Reconfigure(*gauge, 0x80);  // without the text bit nothing but the background
  shot = Shot(*gauge);
  EXPECT_EQ(CountOf(MaskOf(shot, skin->MenuTextColor())), 0);
  EXPECT_EQ(ZoneRow(shot, shot.height / 2).find_first_of("RYGE|"), std::string::npos);
}

TEST_F(BatteryGauge, AGaugeLowerThanSevenPixelsShowsNoText) {
  const RECT low{8, 0, 8 + bar.bottom * 4, 6};
  auto gauge = Make(kText, 5, low);
  SetBattery(*gauge, 77, 1);
  const Picture shot = Shot(*gauge);
  EXPECT_EQ(shot.height, 6);
  EXPECT_EQ(CountOf(MaskOf(shot, RGB(0, 0, 0))), 0);
  // The bar still has to follow the charge, which tells a left-out text from a gauge that drew
  // nothing.
  EXPECT_EQ(Filled(ZoneRow(shot, 3)), static_cast<int>(shot.width * 0.77));
}

TEST_F(BatteryGauge, WithoutFourPaintersOnlyTheBackgroundShows) {
  auto gauge = Make(0x80);  // the background alone
  SetBattery(*gauge, 50, 1);
  const Picture background = Shot(*gauge);
  skin->Scheme()->battery.pop_back();
  Reconfigure(*gauge, kText);
  const Picture shot = Shot(*gauge);
  EXPECT_EQ(ZoneRow(shot, shot.height / 2).find_first_of("RYGE|"), std::string::npos);
  // The text bit is set, so equal pixels also rule out a number drawn without its bar.
  EXPECT_TRUE(shot.pixels == background.pixels) << "neither bar nor text";
}

TEST_F(BatteryGauge, AMoveScalesTheBarAndTheText) {
  auto gauge = Make(kText);
  SetBattery(*gauge, 50, 1);
  Picture shot = Shot(*gauge);
  EXPECT_EQ(Filled(ZoneRow(shot, shot.height - 1)), static_cast<int>(shot.width * 0.5));
  const RECT wider{4, 0, 4 + bar.bottom * 7, bar.bottom};
  // Only Move is called, without ApplySettings: the gauge has to scale from the new rectangle
  // alone.
  gauge->Move(wider, true);
  shot = Shot(*gauge);
  ASSERT_EQ(shot.width, wider.right - wider.left);
  ASSERT_EQ(shot.height, bar.bottom);
  EXPECT_EQ(Filled(ZoneRow(shot, shot.height - 1)), static_cast<int>(shot.width * 0.5));
  EXPECT_EQ(MaskOf(shot, RGB(0, 0, 0)), TextMask(L"50", shot.width, shot.height)) << "the font follows the height";
}

TEST_F(BatteryGauge, TheChargeNotifiesOneMessageAndTheChargingStateTheOther) {
  auto gauge = Make(0x15);
  SetBattery(*gauge, 50, 1);
  // Without its timer, only the notifications can tell the gauge.
  KillTimer(gauge->window(), orlo::kBatteryTimerId);
  // The tap starts after 50 has been read, so messages from that first reading are not counted.
  MessageTap tap(gauge->window());

  Devctl(L"battery 30 1");
  ASSERT_TRUE(WaitUntil([&] { return gauge->battery().percent() == 30; }, 5s)) << "the charge change went unseen";
  EXPECT_EQ(tap.Count(INDMSG_BATTERY_CHANGED), 1);
  EXPECT_EQ(tap.Count(INDMSG_CHARGING_CHANGED), 0);
  Picture shot = Shot(*gauge);
  EXPECT_EQ(Filled(ZoneRow(shot, shot.height - 1)), static_cast<int>(shot.width * 0.3));

  tap.Clear();
  Devctl(L"ac on");
  ASSERT_TRUE(WaitUntil([&] { return tap.Count(INDMSG_CHARGING_CHANGED) == 1; }, 5s)) << "mains are charging state";
  EXPECT_EQ(tap.Count(INDMSG_BATTERY_CHANGED), 0);

  // The charging state restarts the timer: the bar runs again.
  tap.Clear();
  // The charge stays 30 and only the flag changes, the reverse of the first step. SetBattery would
  // not do here, as its wait passes at once on an unchanged charge.
  Devctl(L"battery 30 8");
  ASSERT_TRUE(WaitUntil([&] { return tap.Count(INDMSG_CHARGING_CHANGED) == 1; }, 5s));
  EXPECT_EQ(tap.Count(INDMSG_BATTERY_CHANGED), 0);
  EXPECT_TRUE(WaitUntil([&] { return gauge->battery().animationStep() >= 2; }, 5s)) << "the timer was not restarted";
  EXPECT_GE(tap.Count(WM_TIMER), 2);
}

TEST_F(BatteryGauge, DestroyingTheGaugeLeavesNothingInTheTaskbar) {
  auto gauge = Make(0x15);
  SetBattery(*gauge, 60, 1);
  HWND window = gauge->window();
  gauge.reset();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(FindWindowW(kBarItemWindowClass, nullptr), nullptr);
  // FindWindowW sees only top-level windows; the gauge was a child of the taskbar, so the
  // taskbar's children are searched as well.
  EXPECT_EQ(FindWindowExW(device->taskbar(), nullptr, kBarItemWindowClass, nullptr), nullptr);
  // Its watches and its timer ended with it: a change of the battery and a
  // few seconds of messages find nothing to call.
  Devctl(L"battery 20 8");
  // Nothing is asserted after this wait, which spans more than two of the run's one-second steps;
  // a call into the destroyed gauge could show only as a crash.
  WaitUntil([] { return false; }, 2500ms);
}

}  // namespace
}  // namespace gauges
