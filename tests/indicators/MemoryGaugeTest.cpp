// The memory gauge on a booted device: free memory against the real total
// or against the full-scale setting, the value in megabytes, a platform that
// reports no memory, and the 30-second poll; read back from the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bar/items/MemoryIndicator.h"
#include "indicators/GaugeTesting.h"
#include "platform/DeviceState.h"
#include "platform/MemoryStatus.h"
#include "state/Devctl.h"

namespace gauges {
namespace {

using namespace std::chrono_literals;
using testing_device::WaitUntil;

// With this bit the tests expect the value drawn in black over the bar; without it they expect no
// black pixel.
constexpr uint32_t kText = 0x4;
constexpr unsigned long long kMB = 1024 * 1024;

class MemoryGauge : public GaugeTest {
 protected:
  // The settings are filled in before the gauge is built from them. The red zone ends at 10
  // percent and the yellow one at 30. Create is checked with EXPECT because ASSERT cannot be used
  // in a function that returns a value.
  std::unique_ptr<orlo::MemoryIndicator> Make(uint32_t options, int fullScale,
                                              orlo::MemoryReader reader = orlo::ReadPlatformMemory) {
    settings->barOptions->memory = {options, 5, 10, 30};
    // The full scale is in kilobytes, so 8192 stands for 8 MB; 0 measures against the real total.
    settings->SetMemoryAs100Percent(fullScale);
    auto gauge = std::make_unique<orlo::MemoryIndicator>(*settings, skin, std::move(reader));
    EXPECT_TRUE(gauge->Create(GetModuleHandleW(nullptr), true, GaugeRect()));
    return gauge;
  }
  // Counts the zone pixels whatever their colour, which gives the level in pixels. Border pixels
  // are not counted, so this fits only a row without grid lines.
  static int Filled(const std::string& row) {
    return static_cast<int>(std::count_if(row.begin(), row.end(), [](char c) { return c == 'R' || c == 'Y' || c == 'G'; }));
  }
};

TEST_F(MemoryGauge, AFullScaleBelowTheFreeMemoryShowsAFullBarAndItsMegabytes) {
  // The free memory is capped at the full scale. With less than 8 MB free the bar would not be
  // full and the checks below would mean nothing.
  ASSERT_GT(orlo::ReadPlatformMemory().freeBytes, 8192ull * 1024) << "the device has less than 8 MB free";
  auto gauge = Make(kText, 8192);
  const Picture shot = Shot(*gauge);
  EXPECT_EQ(gauge->memory().freeKilobytes(), 8192u);
  EXPECT_EQ(gauge->memory().totalKilobytes(), 8192u);
  // Without bit 0x1 the filled part has the single colour of the level's zone. A full bar lies
  // beyond 30 percent, so the whole row is green.
  EXPECT_EQ(ZoneRow(shot, shot.height - 1), Row(shot.width, {{'G', 0, shot.width}}));
  EXPECT_EQ(gauge->memory().ValueText(), L"8.0M");
  EXPECT_EQ(MaskOf(shot, RGB(0, 0, 0)), TextMask(L"8.0M", shot.width, shot.height));
}

TEST_F(MemoryGauge, WithoutAFullScaleTheBarIsTheFreeShareOfTheDevicesMemory) {
  auto gauge = Make(0x1 | kText, 0);
  const Picture shot = Shot(*gauge);
  const orlo::MemoryModel& m = gauge->memory();
  ASSERT_GT(m.totalKilobytes(), 0u);
  // Only the total is compared with this later query. The free figure is taken from the gauge
  // itself, so a change between the two readings cannot upset the test.
  const MEMORYSTATUS status = [] {
    MEMORYSTATUS s{sizeof(s)};
    platform::QueryMemoryStatus(&s);
    return s;
  }();
  EXPECT_EQ(m.totalKilobytes(), static_cast<DWORD>(status.dwTotalPhys >> 10));
  // The level is cut to whole pixels, not rounded, so the expected value has to be cut the same
  // way.
  const int level = static_cast<int>(static_cast<double>(m.freeKilobytes()) / m.totalKilobytes() * shot.width);
  EXPECT_EQ(Filled(ZoneRow(shot, shot.height - 1)), level);
  wchar_t text[32];
  swprintf(text, 32, L"%.1fM", m.freeKilobytes() / 1024.0);
  EXPECT_EQ(m.ValueText(), text);
  EXPECT_EQ(MaskOf(shot, RGB(0, 0, 0)), TextMask(text, shot.width, shot.height));
}

// The gauge reads the device's memory, which the device's remote control
// sets, never the memory of the machine the device runs on.
TEST_F(MemoryGauge, TheGaugeShowsTheDevicesMemoryAsTheRemoteControlSetsIt) {
  // The key is removed first so that values stored by an earlier run do not hide the defaults.
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, platform::state::kDeviceMemory);  // as a new device
  const orlo::MemoryReading fresh = orlo::ReadPlatformMemory();
  EXPECT_EQ(fresh.totalBytes, 48 * kMB) << "a device that never set its memory";
  EXPECT_EQ(fresh.freeBytes, 23 * kMB);

  // The arguments are free and then total kilobytes. 12800 of 40960 is 0.3125, which fills 32
  // pixels of a gauge 104 wide, and 12800 / 1024 gives the text 12.5M.
  Devctl(L"memory 12800 40960");
  auto gauge = Make(0x1 | kText, 0);
  const Picture shot = Shot(*gauge);
  EXPECT_EQ(gauge->memory().totalKilobytes(), 40960u);
  EXPECT_EQ(gauge->memory().freeKilobytes(), 12800u);
  EXPECT_EQ(Filled(ZoneRow(shot, shot.height - 1)), static_cast<int>(12800.0 / 40960 * shot.width));
  EXPECT_EQ(MaskOf(shot, RGB(0, 0, 0)), TextMask(L"12.5M", shot.width, shot.height));

  // Only the free memory: the total stays.
  Devctl(L"memory 4096");
  // Sending the timer message runs the handler before the call returns, so the new reading can be
  // checked at once without waiting for the real timer.
  SendMessageW(gauge->window(), WM_TIMER, orlo::kMemoryTimerId, 0);
  EXPECT_EQ(gauge->memory().totalKilobytes(), 40960u);
  EXPECT_EQ(gauge->memory().ValueText(), L"4.0M");
  const testing_device::DevctlResult printed = testing_device::RunDevctl(L"memory");
  EXPECT_EQ(printed.exitCode, 0u);
  EXPECT_EQ(printed.out, "total 40960 KB\nfree 4096 KB\n");
}

// The cases are more free than total memory, a negative number, a word, too many arguments and a
// number beyond 32 bits. Each must exit with 2, print an error and leave the stored memory as it
// was.
TEST_F(MemoryGauge, TheRemoteControlRefusesMemoryThatCannotBe) {
  const struct {
    const wchar_t* arguments;
    DWORD exitCode;
  } cases[] = {{L"memory 50000 40000", 2}, {L"memory -1", 2}, {L"memory lots", 2}, {L"memory 1 2 3", 2},
               {L"memory 99999999999", 2}};
  const orlo::MemoryReading before = orlo::ReadPlatformMemory();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.arguments)));
    // RunDevctl is called directly because the Devctl helper would fail the test on a nonzero exit
    // code.
    const testing_device::DevctlResult result = testing_device::RunDevctl(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_FALSE(result.err.empty());
  }
  const orlo::MemoryReading after = orlo::ReadPlatformMemory();
  EXPECT_EQ(after.totalBytes, before.totalBytes) << "nothing refused is stored";
  EXPECT_EQ(after.freeBytes, before.freeBytes);
}

struct ReadingCase {
  const char* name;
  unsigned long long totalBytes;
  unsigned long long freeBytes;
  // In kilobytes; 0 means that totalBytes is the scale.
  int fullScale;
  double share;  // of the width
  const wchar_t* text;
};

// The share is free memory over the scale, held at 1. With a scale of 8192 KB, 3 MB free fills
// 3/8, while 20 MB free is cut to 8 MB in both bar and text. A total of 512 bytes is 0 KB, so the
// bar stays empty although 5.0M is shown.
TEST_F(MemoryGauge, ReadingsAgainstTheFullScaleAndAPlatformWithoutMemory) {
  const ReadingCase cases[] = {
      {"a quarter free", 64 * kMB, 16 * kMB, 0, 0.25, L"16.0M"},
      {"full scale above the free memory", 64 * kMB, 3 * kMB, 8192, 3.0 / 8, L"3.0M"},
      {"full scale below the free memory", 64 * kMB, 20 * kMB, 8192, 1.0, L"8.0M"},
      // A platform that reports no memory shows an empty bar (no division
      // by zero), and still the free memory it reports.
      {"no memory at all", 0, 0, 0, 0.0, L"0.0M"},
      {"a total below one kilobyte", 512, 5 * kMB, 0, 0.0, L"5.0M"},
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The reader refers to the case in the loop, which is valid because the gauge is destroyed at
    // the end of the same pass.
    auto gauge = Make(0x1 | kText, c.fullScale, [&] { return orlo::MemoryReading{c.totalBytes, c.freeBytes}; });
    const Picture shot = Shot(*gauge);
    const int level = static_cast<int>(c.share * shot.width);
    EXPECT_EQ(gauge->model().level(), level);
    EXPECT_EQ(Filled(ZoneRow(shot, shot.height - 1)), level);
    EXPECT_EQ(gauge->memory().ValueText(), c.text);
    EXPECT_EQ(MaskOf(shot, RGB(0, 0, 0)), TextMask(c.text, shot.width, shot.height));
  }
}

TEST_F(MemoryGauge, TheGaugeReadsAgainOnItsTimer) {
  // The reading is shared with the gauge's reader, so the test can change the memory behind the
  // gauge's back.
  auto reading = std::make_shared<orlo::MemoryReading>(orlo::MemoryReading{64 * kMB, 16 * kMB});
  auto gauge = Make(0x1 | kText, 0, [reading] { return *reading; });
  Picture shot = Shot(*gauge);
  EXPECT_EQ(Filled(ZoneRow(shot, shot.height - 1)), static_cast<int>(0.25 * shot.width));
  WaitUntil([] { return false; }, 700ms);  // the window's first exposure settles

  // The tap starts after the first exposure has settled, so a late repaint of the new window is
  // not counted.
  MessageTap tap(gauge->window());
  reading->freeBytes = 48 * kMB;
  WaitUntil([] { return false; }, 1500ms);
  EXPECT_EQ(tap.Count(WM_PAINT), 0) << "nothing repaints an idle gauge";
  EXPECT_EQ(gauge->memory().freeKilobytes(), 16u * 1024) << "nor reads it before its timer";

  // One timer message must lead to a new reading and exactly one paint. 48 of 64 MB then fills
  // three quarters of the width.
  SendMessageW(gauge->window(), WM_TIMER, orlo::kMemoryTimerId, 0);
  shot = Shot(*gauge);
  EXPECT_EQ(tap.Count(WM_PAINT), 1);
  EXPECT_EQ(Filled(ZoneRow(shot, shot.height - 1)), static_cast<int>(0.75 * shot.width));
  EXPECT_EQ(MaskOf(shot, RGB(0, 0, 0)), TextMask(L"48.0M", shot.width, shot.height));
}

// At first 16 MB free is capped at the 8 MB scale and fills the bar. With the scale removed it is
// 16 of 64 MB, or 25 percent.
TEST_F(MemoryGauge, AReloadTakesTheFullScaleAgain) {
  auto reading = std::make_shared<orlo::MemoryReading>(orlo::MemoryReading{64 * kMB, 16 * kMB});
  auto gauge = Make(0x1 | kText, 8192, [reading] { return *reading; });
  const Picture full = Shot(*gauge);
  EXPECT_EQ(Filled(ZoneRow(full, full.height - 1)), full.width);
  settings->SetMemoryAs100Percent(0);
  settings->barOptions->memory.options = 0x100;  // the whole width in the level's colour, no text
  // The same gauge takes the changed settings, and Move keeps it at its present rectangle, so the
  // second picture comes from the same window.
  gauge->ApplySettings(*settings);
  gauge->Move(gauge->rect(), true);
  const Picture shot = Shot(*gauge);
  EXPECT_EQ(gauge->memory().fullScaleKilobytes(), 0u);
  // A quarter lies in the yellow zone (10 % to 30 %).
  EXPECT_EQ(ZoneRow(shot, shot.height - 1), Row(shot.width, {{'Y', 0, shot.width}}));
  EXPECT_EQ(CountOf(MaskOf(shot, RGB(0, 0, 0))), 0);
}

}  // namespace
}  // namespace gauges
