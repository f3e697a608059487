// orlocfg's battery and memory pages on a booted device, inside the
// property sheet and driven from a script thread: the pages filled from the
// gauges' settings; "Hide" greying the rest; the sheet's OK writing the
// creating bit, the option bits, the percents as typed and the memory's
// full-scale value (megabytes shown, kilobytes stored) into the settings
// file; "Size" editing the gauge's zone through the Sizes dialog; the
// layouts and screenshots in English and German.
#include <gtest/gtest.h>

#include "ConfigTesting.h"
#include "FormChecks.h"
#include "common/OptionBits.h"
#include "config/indicators/IndicatorsIds.h"
#include "config/zones/ZonesIds.h"
#include "support/DeviceHarness.h"

namespace {

using namespace config_test;

// Positions in the sheet counted from 0, as ShowPage takes them; they must follow the sheet's page
// order.
constexpr int kBatteryPage = 3;
constexpr int kMemoryPage = 4;
// The dialog is found by its title. This is the English one, so the tests that use it need the
// English texts loaded.
constexpr wchar_t kSizes[] = L"Sizes";

// The controls of both pages (the battery's "Dynamic at charging" and the
// memory's full-scale value are looked at where they exist).
constexpr int kSharedControls[] = {IDC_INDICATOR_NUMBERS_ONLY, IDC_INDICATOR_GRID,     IDC_INDICATOR_GRID_PERCENT,
                                   IDC_INDICATOR_GRID_SPIN,    IDC_INDICATOR_ALL_ZONES, IDC_INDICATOR_RED_LABEL,
                                   IDC_INDICATOR_RED,          IDC_INDICATOR_YELLOW,    IDC_INDICATOR_SIZE};

class IndicatorPages : public ConfigTest {
 protected:
  // The sheet's OK changes the loaded settings; the file that ReadSettingsFile reads is written
  // here. After Cancel nothing is saved, so the file keeps its old contents even if the loaded
  // settings were changed meanwhile.
  bool RunSheetSaving(std::function<void()> script) {
    const bool confirmed = RunSheet(std::move(script));
    if (confirmed) common::GetSettings().SaveSettings();
    return confirmed;
  }

  // The sheet is handed back through the parameter because the script needs it at the end to
  // confirm or cancel. The result is null when no sheet came up, so callers need to test the page
  // alone.
  static HWND OpenPage(HWND& sheet, int index) {
    sheet = WaitForSheet();
    return sheet ? ShowPage(sheet, index) : nullptr;
  }
};

// The other children of the page that are enabled.
std::vector<int> EnabledOthers(HWND page) {
  // Walks the direct children in window order and leaves out the "Hide" box, which must stay
  // usable to undo the greying. Labels and hidden children count as well. Ids are returned, so a
  // failing check can show which controls were concerned.
  std::vector<int> enabled;
  for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetDlgCtrlID(child) != IDC_INDICATOR_HIDE && IsWindowEnabled(child)) enabled.push_back(GetDlgCtrlID(child));
  return enabled;
}

// Counts with the same walk as EnabledOthers, but with the "Hide" box included. All the rest is
// therefore enabled exactly when EnabledOthers has one entry fewer than this.
size_t ChildCount(HWND page) {
  size_t count = 0;
  for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++count;
  return count;
}

TEST_F(IndicatorPages, BatteryPageShowsTheGauge) {
  SaveSettings([](common::Settings& s) {
    s.barOptions->Options |= kOptionBatteryIndicator;
    // Three different percents, so that mixed-up fields would show: 7 for the grid, 15 for the red
    // zone, 45 for the yellow one. Two of the boxes start ticked and two clear, so a page that
    // ignored the bits would fail either way.
    s.barOptions->battery = {kIndicatorGrid | kIndicatorNumbersOnly | kIndicatorText, 7, 15, 45, {}, 0};
  });
  EXPECT_FALSE(RunSheet([] {
    HWND sheet = nullptr;
    HWND page = OpenPage(sheet, kBatteryPage);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(IsChecked(page, IDC_INDICATOR_HIDE));
    EXPECT_TRUE(IsChecked(page, IDC_INDICATOR_GRID));
    EXPECT_TRUE(IsChecked(page, IDC_INDICATOR_NUMBERS_ONLY));
    EXPECT_FALSE(IsChecked(page, IDC_INDICATOR_ANIMATE_CHARGING));
    EXPECT_FALSE(IsChecked(page, IDC_INDICATOR_ALL_ZONES));
    EXPECT_EQ(TextOf(page, IDC_INDICATOR_GRID_PERCENT), L"7");
    EXPECT_EQ(TextOf(page, IDC_INDICATOR_RED), L"15");
    EXPECT_EQ(TextOf(page, IDC_INDICATOR_YELLOW), L"45");
    EXPECT_EQ(TextOf(page, IDC_INDICATOR_HIDE), L"Hide");
    EXPECT_EQ(TextOf(page, IDC_INDICATOR_NUMBERS_ONLY), L"Only numbers");
    EXPECT_EQ(TextOf(page, IDC_INDICATOR_GRID), L"Grid");
    EXPECT_EQ(TextOf(page, IDC_INDICATOR_ANIMATE_CHARGING), L"Dynamic at charging");
    EXPECT_EQ(TextOf(page, IDC_INDICATOR_ALL_ZONES), L"Show all zones simultaneously");
    EXPECT_EQ(TextOf(page, IDC_INDICATOR_RED_LABEL), L"Red zone");
    EXPECT_EQ(TextOf(page, IDC_INDICATOR_YELLOW_LABEL), L"Yellow zone");
    EXPECT_EQ(TextOf(page, IDC_INDICATOR_SIZE), L"Size");
    EXPECT_EQ(TextOf(page, IDC_INDICATOR_GRID_UNIT), L" (%)");
    // The full-scale box belongs to the memory page, so the battery page must not have the control
    // at all.
    EXPECT_EQ(GetDlgItem(page, IDC_MEMORY_FULL_SCALE), nullptr);
    EXPECT_EQ(EnabledOthers(page).size(), ChildCount(page) - 1);
    CancelSheet(sheet);
  }));
}

TEST_F(IndicatorPages, HideGreysEverythingElseAndOkStopsTheGauge) {
  // Both gauges are switched on, so the saved file can show that hiding the battery clears its own
  // bit and leaves the memory's.
  SaveSettings([](common::Settings& s) { s.barOptions->Options |= kOptionBatteryIndicator | kOptionMemoryIndicator; });
  EXPECT_TRUE(RunSheetSaving([] {
    HWND sheet = nullptr;
    HWND page = OpenPage(sheet, kBatteryPage);
    ASSERT_NE(page, nullptr);
    SetChecked(page, IDC_INDICATOR_HIDE, true);
    EXPECT_TRUE(EnabledOthers(page).empty());
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_INDICATOR_HIDE)));
    // Unticking must bring back all the controls at once, without the page being opened again;
    // then the box is ticked once more for the OK below.
    SetChecked(page, IDC_INDICATOR_HIDE, false);
    EXPECT_EQ(EnabledOthers(page).size(), ChildCount(page) - 1);
    SetChecked(page, IDC_INDICATOR_HIDE, true);
    // Greyed controls are written all the same.
    SetChecked(page, IDC_INDICATOR_ALL_ZONES, true);
    ConfirmSheet(sheet);
  }));
  const auto saved = ReadSettingsFile();
  EXPECT_EQ(saved->barOptions->Options & kOptionBatteryIndicator, 0u);
  EXPECT_NE(saved->barOptions->Options & kOptionMemoryIndicator, 0u);
  EXPECT_NE(saved->barOptions->battery.options & kIndicatorAllZones, 0u);
}

TEST_F(IndicatorPages, AHiddenGaugeOpensGreyedAndUncheckingMakesItAgain) {
  // "Hide" is the inverse of the gauge's bit: with the bit cleared the page must open with the box
  // ticked.
  SaveSettings([](common::Settings& s) { s.barOptions->Options &= ~kOptionMemoryIndicator; });
  EXPECT_TRUE(RunSheetSaving([] {
    HWND sheet = nullptr;
    HWND page = OpenPage(sheet, kMemoryPage);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsChecked(page, IDC_INDICATOR_HIDE));
    EXPECT_TRUE(EnabledOthers(page).empty());
    SetChecked(page, IDC_INDICATOR_HIDE, false);
    // The loop names the controls one by one, and a failure prints the id of the control that
    // stayed grey.
    for (int id : kSharedControls) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, id))) << id;
    ConfirmSheet(sheet);
  }));
  EXPECT_NE(ReadSettingsFile()->barOptions->Options & kOptionMemoryIndicator, 0u);
}

// Each check box and the bit it writes, on both pages; other bits stay.
TEST_F(IndicatorPages, OkWritesTheOptionBitsAndThePercentsAsTyped) {
  // Bits for which the script touches no control. They are set beforehand on both gauges, so an OK
  // that built the options from the check boxes alone would lose them and fail the test.
  constexpr uint32_t kUntouched = kIndicatorText | kIndicatorZoneFill;
  SaveSettings([&](common::Settings& s) {
    // The battery starts with the grid on and the other three boxes off; the script turns each of
    // them round, so no expected bit is there by chance.
    s.barOptions->battery = {kUntouched | kIndicatorGrid, 5, 10, 30, {}, 0};
    // The memory page has no "Dynamic at charging": its bit stays.
    s.barOptions->memory = {kUntouched | kIndicatorAnimateCharging | kIndicatorNumbersOnly, 5, 10, 30, {}, 0};
  });
  EXPECT_TRUE(RunSheetSaving([] {
    HWND sheet = nullptr;
    HWND battery = OpenPage(sheet, kBatteryPage);
    ASSERT_NE(battery, nullptr);
    SetChecked(battery, IDC_INDICATOR_GRID, false);
    SetChecked(battery, IDC_INDICATOR_ANIMATE_CHARGING, true);
    SetChecked(battery, IDC_INDICATOR_NUMBERS_ONLY, true);
    SetChecked(battery, IDC_INDICATOR_ALL_ZONES, true);
    SetText(battery, IDC_INDICATOR_GRID_PERCENT, L"25");
    // 120 is above a hundred percent and 0 is at the bottom: both must be stored unchanged, with
    // no clamping on OK.
    SetText(battery, IDC_INDICATOR_RED, L"120");
    SetText(battery, IDC_INDICATOR_YELLOW, L"0");
    // Both pages are edited in one run of the sheet, so the single OK has to write the battery
    // page as well, though it is no longer the page in front.
    HWND memory = ShowPage(sheet, kMemoryPage);
    ASSERT_NE(memory, nullptr);
    SetChecked(memory, IDC_INDICATOR_GRID, true);
    SetChecked(memory, IDC_INDICATOR_NUMBERS_ONLY, false);
    SetText(memory, IDC_INDICATOR_YELLOW, L"99");
    ConfirmSheet(sheet);
  }));
  const auto saved = ReadSettingsFile();
  const common::IndicatorOptions& battery = saved->barOptions->battery;
  // The grid bit has gone, the three ticked ones have come, and the two untouched bits remain.
  EXPECT_EQ(battery.options,
            kUntouched | kIndicatorAnimateCharging | kIndicatorNumbersOnly | kIndicatorAllZones);
  EXPECT_EQ(battery.gridPercent, 25);
  EXPECT_EQ(battery.zonePercent1, 120);
  EXPECT_EQ(battery.zonePercent2, 0);
  const common::IndicatorOptions& memory = saved->barOptions->memory;
  // "Only numbers" went out and the grid came in, while the charging bit survived without a box of
  // its own on this page.
  EXPECT_EQ(memory.options, kUntouched | kIndicatorAnimateCharging | kIndicatorGrid);
  // The grid percent and the red zone were not typed into, so they must come back as the 5 and 10
  // stored before.
  EXPECT_EQ(memory.gridPercent, 5);
  EXPECT_EQ(memory.zonePercent1, 10);
  EXPECT_EQ(memory.zonePercent2, 99);
}

// One run of the memory page: what is stored, what the page shows for it, what the script does,
// and what the file holds after OK. Zero kilobytes stands for the box being off.
struct FullScaleCase {
  int storedKilobytes;
  const wchar_t* shown;  // megabytes, truncated
  bool checked;
  const wchar_t* typed;  // null: left as shown
  bool checkedAtOk;
  int savedKilobytes;
};

class FullScale : public IndicatorPages, public ::testing::WithParamInterface<FullScaleCase> {};

TEST_P(FullScale, ShownInMegabytesAndStoredInKilobytes) {
  const FullScaleCase c = GetParam();
  SaveSettings([&](common::Settings& s) { s.SetMemoryAs100Percent(c.storedKilobytes); });
  EXPECT_TRUE(RunSheetSaving([&] {
    HWND sheet = nullptr;
    HWND page = OpenPage(sheet, kMemoryPage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(page, IDC_MEMORY_FULL_SCALE_VALUE), c.shown);
    EXPECT_EQ(IsChecked(page, IDC_MEMORY_FULL_SCALE), c.checked);
    EXPECT_EQ(TextOf(page, IDC_MEMORY_FULL_SCALE), L"As 100%");
    EXPECT_EQ(TextOf(page, IDC_MEMORY_FULL_SCALE_UNIT), L"Mb");
    // The value is typed before the box is set. In the rows that start unchecked the text goes in
    // while the box is still off, and it must count all the same.
    if (c.typed) SetText(page, IDC_MEMORY_FULL_SCALE_VALUE, c.typed);
    SetChecked(page, IDC_MEMORY_FULL_SCALE, c.checkedAtOk);
    ConfirmSheet(sheet);
  }));
  EXPECT_EQ(ReadSettingsFile()->GetMemoryAs100Percent(), c.savedKilobytes);
}

// A megabyte is 1024 kilobytes: 65536 shows as 64, and 32 typed is saved as 32768. With the box
// off at OK, 0 is saved whatever the field says. 1000 kilobytes show as 0 because the division
// truncates, and an untouched OK then saves that 0. 9999999 megabytes would be 10239998976
// kilobytes, more than a 32-bit int holds, so 2147483647 is expected.
INSTANTIATE_TEST_SUITE_P(
    MemoryPage, FullScale,
    ::testing::Values(FullScaleCase{65536, L"64", true, nullptr, true, 65536},
                      FullScaleCase{65536, L"64", true, L"32", true, 32768},
                      FullScaleCase{65536, L"64", true, nullptr, false, 0},
                      FullScaleCase{65536, L"64", true, L"32", false, 0},
                      FullScaleCase{1000, L"0", true, nullptr, true, 0},
                      FullScaleCase{0, L"0", false, L"128", true, 131072},
                      // Typed beyond the arrows' range: stored as typed.
                      FullScaleCase{0, L"0", false, L"512", true, 524288},
                      // Too large for the setting: the largest it holds.
                      FullScaleCase{0, L"0", false, L"9999999", true, 2147483647}));

TEST_F(IndicatorPages, SizeEditsTheGaugesZoneAtOnce) {
  SaveSettings([](common::Settings& s) {
    // The zone is stored as edges but edited as position and width: left 150 and right 210 must
    // appear in the dialog as X 150 and width 60.
    s.memoryGeometry = {2, 240, 320, 26, 150, 20, 210, 24};
    // The battery gets a zone of its own, so the checks at the end can show that editing the
    // memory's zone left it alone.
    s.batteryGeometry = {3, 240, 320, 26, 0, 0, 240, 2};
  });
  EXPECT_TRUE(RunSheetSaving([] {
    HWND sheet = nullptr;
    HWND page = OpenPage(sheet, kMemoryPage);
    ASSERT_NE(page, nullptr);
    // Cancel first: nothing changes.
    dialogs_test::PressButton(page, IDC_INDICATOR_SIZE);
    HWND sizes = dialogs_test::WaitForDialog(kSizes);
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(TextOf(sizes, IDC_SIZES_X), L"150");
    EXPECT_EQ(TextOf(sizes, IDC_SIZES_WIDTH), L"60");
    SetText(sizes, IDC_SIZES_X, L"1");
    dialogs_test::TapSoftKey(sizes, IDCANCEL);
    // The old dialog has to be gone before the button is pressed again; otherwise the next wait
    // could find the closing dialog by the same title.
    ASSERT_TRUE(dialogs_test::WaitForDialogGone(kSizes));
    dialogs_test::PressButton(page, IDC_INDICATOR_SIZE);
    sizes = dialogs_test::WaitForDialog(kSizes);
    ASSERT_NE(sizes, nullptr);
    // The 1 typed before Cancel must not have reached the settings, so the dialog opens with 150
    // again.
    EXPECT_EQ(TextOf(sizes, IDC_SIZES_X), L"150");
    SetText(sizes, IDC_SIZES_X, L"20");
    SetText(sizes, IDC_SIZES_WIDTH, L"100");
    SetChecked(sizes, IDC_SIZES_DOCK_LEFT, true);
    dialogs_test::TapSoftKey(sizes, IDOK);
    ASSERT_TRUE(dialogs_test::WaitForDialogGone(kSizes));
    // The settings hold it now: the dialog opens with it.
    dialogs_test::PressButton(page, IDC_INDICATOR_SIZE);
    sizes = dialogs_test::WaitForDialog(kSizes);
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(TextOf(sizes, IDC_SIZES_X), L"20");
    EXPECT_EQ(TextOf(sizes, IDC_SIZES_WIDTH), L"100");
    dialogs_test::TapSoftKey(sizes, IDCANCEL);
    ASSERT_TRUE(dialogs_test::WaitForDialogGone(kSizes));
    // The dialog's OK has changed the loaded settings alone; the sheet's OK is needed for the new
    // zone to reach the file.
    ConfirmSheet(sheet);
  }));
  const auto saved = ReadSettingsFile();
  EXPECT_EQ(saved->memoryGeometry.left, 20);
  EXPECT_EQ(saved->memoryGeometry.top, 20);
  // The right edge is worked out from the typed values: 20 + 100 = 120. Top and bottom were not
  // edited and keep their 20 and 24.
  EXPECT_EQ(saved->memoryGeometry.right, 120);
  EXPECT_EQ(saved->memoryGeometry.bottom, 24);
  // Docking left adds bit 1 to the 2 that was stored, so the other docking choice is kept.
  EXPECT_EQ(saved->memoryGeometry.dockOptions, 1 | 2);
  // The zone is now tied to the width of the screen it was edited on, in place of the stored 240.
  EXPECT_EQ(saved->memoryGeometry.referenceWidth, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(saved->batteryGeometry.left, 0);
  EXPECT_EQ(saved->batteryGeometry.right, 240);
}

TEST_F(IndicatorPages, TheSheetsCancelDropsTheSizeToo) {
  // The whole file is compared byte by byte, so an unwanted save of any other setting would be
  // noticed too.
  const std::string before = FileBytes(testing_device::kOrloSettingsFile);
  EXPECT_FALSE(RunSheetSaving([] {
    HWND sheet = nullptr;
    HWND page = OpenPage(sheet, kBatteryPage);
    ASSERT_NE(page, nullptr);
    dialogs_test::PressButton(page, IDC_INDICATOR_SIZE);
    HWND sizes = dialogs_test::WaitForDialog(kSizes);
    ASSERT_NE(sizes, nullptr);
    SetText(sizes, IDC_SIZES_X, L"7");
    // The Sizes dialog is confirmed, so the loaded settings already hold the 7 when the sheet is
    // cancelled. What the test proves is that this change does not get into the file.
    dialogs_test::TapSoftKey(sizes, IDOK);
    ASSERT_TRUE(dialogs_test::WaitForDialogGone(kSizes));
    CancelSheet(sheet);
  }));
  EXPECT_EQ(FileBytes(testing_device::kOrloSettingsFile), before);
}

TEST_F(IndicatorPages, FitTheScreenInEnglishAndGerman) {
  for (const wchar_t* language : {L"english.lang.txt", L"german.lang.txt"}) {
    // The language is loaded before the sheet is made, so that its pages are built with these
    // texts.
    App().LoadLanguage(language);
    // The first letter is enough to tell these two files apart; another language in the list would
    // need a better test here.
    const std::string suffix = language[0] == L'e' ? "en" : "de";
    EXPECT_FALSE(RunSheet([&] {
      HWND sheet = WaitForSheet();
      ASSERT_NE(sheet, nullptr);
      for (int index : {kBatteryPage, kMemoryPage}) {
        const std::string name = (index == kBatteryPage ? "config-battery-" : "config-memory-") + suffix;
        HWND page = ShowPage(sheet, index);
        ASSERT_NE(page, nullptr);
        // The faults are gathered before the check so that the message can list them all, under
        // the name the screenshot also bears.
        const auto faults = LayoutFaults(page, ShownPageArea(page));
        EXPECT_TRUE(faults.empty()) << name << ":\n" << Describe(faults);
        EXPECT_TRUE(Screenshot(name, sheet));
      }
      CancelSheet(sheet);
    }));
  }
}

}  // namespace
