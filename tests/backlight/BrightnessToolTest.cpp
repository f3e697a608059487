// The brightness tool on the device: its command line clamped to the range
// of its settings, its device table (the ASUS rows with their own key,
// escape and mains offset), the registry method found by probing, the
// vendor library that takes no 0; checked by what the device's backlight
// received. It always ends with 0.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "backlight/BacklightTestSupport.h"
#include "platform/Registry.h"
#include "support/DeviceHarness.h"

namespace {

using namespace testing_backlight;
using testing_device::DeviceProcess;
namespace bl = platform::backlight;

constexpr wchar_t kTool[] = L"C:\\Program Files\\ZovoDad\\brightness.exe";
constexpr wchar_t kToolSettings[] = L"Software\\Darazuzi\\common\\backlight";
constexpr wchar_t kAsusKey[] = L"ControlPanel\\AsusSettings\\Backlight";
// Not 0xFFFFFFFF, because one case stores that as a real Type of -1.
constexpr DWORD kUnset = 0xFFFFFFFE;  // a setting left out

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Runs the tool to its end; its exit code, or -1 when it did not end.
long RunTool(const std::wstring& arguments) {
  DeviceProcess tool = DeviceProcess::Start(kTool, arguments);
  DWORD code = 0;
  // The wait comes first, since a process that still runs would report STILL_ACTIVE as its code.
  if (!tool.WaitForExit() || !GetExitCodeProcess(tool.handle(), &code)) return -1;
  return static_cast<long>(code);
}

// Filled by position, and members left off the end stay unset: {0, 20} gives a range and neither
// Type nor BrightKey.
struct ToolSettings {
  DWORD minValue = kUnset, maxValue = kUnset, type = kUnset;
  const wchar_t* brightKey = nullptr;
};

void Store(const ToolSettings& s) {
  // An unset value is skipped, not deleted, so leaving a setting out works only on a key that
  // ResetBacklight has just removed.
  auto put = [](const wchar_t* name, DWORD value) {
    if (value != kUnset) platform::RegWriteDword(HKEY_LOCAL_MACHINE, kToolSettings, name, value);
  };
  put(L"MinValue", s.minValue);
  put(L"MaxValue", s.maxValue);
  put(L"Type", s.type);
  if (s.brightKey) platform::RegWriteString(HKEY_LOCAL_MACHINE, kToolSettings, L"BrightKey", s.brightKey);
}

// Makes a missing value comparable with the -1 in the tables; a stored 0xFFFFFFFF would read as -1
// too.
long Or(std::optional<DWORD> v) { return v ? static_cast<long>(*v) : -1; }

// What a run reached: the registry value it should write (-1 none), the
// driver (code, level, calls), the escape (level, calls).
struct Reached {
  long registry, driverCode, driverLevel, driverCalls, escape, escapeCalls;
};

// Both sides are compared as text, so one failed check shows all six numbers. A driver code of -1
// prints as 0xFFFFFFFF, because long has 32 bits on Windows.
std::string Describe(const Reached& r) {
  char text[200];
  snprintf(text, sizeof(text), "registry %ld, driver 0x%lX %ld (%ld calls), escape %ld (%ld calls)", r.registry,
           r.driverCode, r.driverLevel, r.driverCalls, r.escape, r.escapeCalls);
  return text;
}

struct ToolCase {
  const char* name;
  const wchar_t* arguments;
  ToolSettings settings;
  bool mains;
  HKEY root;
  const wchar_t* key;
  const wchar_t* value;  // where the level should go
  Reached expected;
};

// Resets on both sides of a test, because the registry and the installed library outlast the
// process and would reach the next test.
class BrightnessTool : public ::testing::Test {
 protected:
  void SetUp() override { ResetBacklight(); }
  void TearDown() override { ResetBacklight(); }
};

TEST_F(BrightnessTool, LevelsGoWhereTheSettingsAndTheDeviceTableSay) {
  const wchar_t* cp = platform::kBacklightRegistryKey;
  // The level expected is the argument after clamping: 35 with a maximum of 20 gives 20, and 300
  // with 255 gives 255. Row 0 expects driver code 8 on battery and 7 on mains, with two calls for
  // one run. Row 6 on mains expects the escape level 65543, which is 65536 + 7, while row 5 on
  // battery gets its 255 without that offset.
  const ToolCase cases[] = {
      {"clamped to MaxValue", L"35", {0, 20}, false, HKEY_CURRENT_USER, cp, L"Brightness", {20, -1, -1, 0, -1, 0}},
      {"below MinValue", L"1", {3, 20}, false, HKEY_CURRENT_USER, cp, L"Brightness", {3, -1, -1, 0, -1, 0}},
      {"not a number reads 0", L"abc", {}, false, HKEY_CURRENT_USER, cp, L"Brightness", {0, -1, -1, 0, -1, 0}},
      {"no device row: 13", L"9", {kUnset, kUnset, 13}, false, HKEY_CURRENT_USER, cp, L"Brightness",
       {9, -1, -1, 0, -1, 0}},
      {"no device row: -1", L"9", {kUnset, kUnset, 0xFFFFFFFF}, true, HKEY_CURRENT_USER, cp, L"ACBrightness",
       {9, -1, -1, 0, -1, 0}},
      {"row 0 on battery", L"5", {kUnset, kUnset, 0}, false, HKEY_CURRENT_USER, cp, L"Brightness",
       {5, 8, 5, 2, -1, 0}},
      {"row 0 on mains", L"5", {kUnset, kUnset, 0}, true, HKEY_CURRENT_USER, cp, L"ACBrightness",
       {5, 7, 5, 2, -1, 0}},
      {"row 1 with BrightKey", L"4", {kUnset, kUnset, 1, L"OrloLevel"}, false, HKEY_CURRENT_USER, cp, L"OrloLevel",
       {4, 8, 4, 2, -1, 0}},
      {"row 6 on mains", L"7", {kUnset, kUnset, 6}, true, HKEY_LOCAL_MACHINE, kAsusKey, L"ACBrightness",
       {7, -1, -1, 0, 65543, 1}},
      {"row 5 on battery", L"300", {0, 255, 5}, false, HKEY_LOCAL_MACHINE, kAsusKey, L"Brightness",
       {255, -1, -1, 0, 255, 1}},
  };
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole table, so each case needs its own reset, or call counts and
    // settings would carry over. The power source is set afterwards, because the reset puts the
    // device on battery.
    ResetBacklight();
    Store(c.settings);
    SetOnMains(c.mains);
    ASSERT_EQ(RunTool(c.arguments), 0);
    Reached got{Or(DwordAt(c.root, c.key, c.value)),         Or(Received(bl::kDriverCode)),
                Or(Received(bl::kDriverLevel)),               static_cast<long>(Calls(bl::kDriverCalls)),
                Or(Received(bl::kEscapeLevel)),               static_cast<long>(Calls(bl::kEscapeCalls))};
    EXPECT_EQ(Describe(got), Describe(c.expected));
    // The 20 is the level that the reset wrote, so any other number means the tool wrote there as
    // well.
    if (c.root == HKEY_LOCAL_MACHINE)
      EXPECT_EQ(RegistryLevel(c.mains ? platform::kBacklightMainsValue : platform::kBacklightBatteryValue), 20u)
          << "the ASUS rows leave the usual key alone";
  }
}

TEST_F(BrightnessTool, NoArgumentsTouchNothing) {
  // 13 is neither the reset's 20 nor an end of the range 0 to 20, so a level written by default or
  // by clamping would show.
  platform::RegWriteDword(HKEY_CURRENT_USER, platform::kBacklightRegistryKey, platform::kBacklightBatteryValue, 13);
  Store({0, 20, 0});
  ASSERT_EQ(RunTool(L""), 0);
  EXPECT_EQ(RegistryLevel(platform::kBacklightBatteryValue), 13u);
  EXPECT_EQ(Calls(bl::kDriverCalls), 0u);
  EXPECT_EQ(Calls(bl::kEscapeCalls), 0u);
  EXPECT_FALSE(Received(bl::kLevel)) << "the panel was not set";
}

TEST_F(BrightnessTool, TheDevicesOwnMaximumIsProbed) {
  // No tool settings are stored here, so the limit can only come from the device: 15 becomes 10,
  // which also differs from the 20 left by the reset.
  platform::RegWriteDword(HKEY_CURRENT_USER, platform::kBacklightRegistryKey, L"MAXBrightness", 10);
  ASSERT_EQ(RunTool(L"15"), 0);
  EXPECT_EQ(RegistryLevel(platform::kBacklightBatteryValue), 10u);
}

TEST_F(BrightnessTool, WithoutTheDriverOnlyTheRegistryIsWritten) {
  // Type 0 is the row that makes two driver calls in the table above; with the driver marked
  // absent the count must stay 0 while the level 6 still reaches the registry.
  platform::RegWriteDword(HKEY_LOCAL_MACHINE, bl::kKey, bl::kDriverPresent, 0);
  Store({kUnset, kUnset, 0});
  ASSERT_EQ(RunTool(L"6"), 0);
  EXPECT_EQ(RegistryLevel(platform::kBacklightBatteryValue), 6u);
  EXPECT_EQ(Calls(bl::kDriverCalls), 0u);
}

TEST_F(BrightnessTool, TheVendorLibraryGetsOneForZero) {
  ASSERT_TRUE(InstallVendorLibrary(true));
  // Without the library these settings would lead to the driver and to the OrloLevel value, so
  // finding both untouched at the end shows that the library took their place.
  Store({kUnset, kUnset, 0, L"OrloLevel"});
  ASSERT_EQ(RunTool(L"0"), 0);
  EXPECT_EQ(Received(bl::kVendorBattery), 1u);
  // The second run keeps the same settings and changes only the power source: 12 arrives under the
  // mains name, and unlike 0 it is passed on as it is.
  SetOnMains(true);
  ASSERT_EQ(RunTool(L"12"), 0);
  EXPECT_EQ(Received(bl::kVendorPower), 12u);
  // Still the reset's 20 after both runs, so neither the 0 nor the 12 went to the usual battery
  // value.
  EXPECT_EQ(RegistryLevel(platform::kBacklightBatteryValue), 20u);
  EXPECT_FALSE(DwordAt(HKEY_CURRENT_USER, platform::kBacklightRegistryKey, L"OrloLevel")) << "no value names";
  EXPECT_EQ(Calls(bl::kDriverCalls), 0u);
}

}  // namespace
