// orlocfg's "Sizes" dialog on a booted device, run directly and driven from
// a script thread: the fields from the zone, the up-downs' range from the
// system taskbar, OK storing the rectangle, the dock options and the
// device's reference measures of that moment, Cancel storing nothing; its
// layout and screenshots in English and German.
#include <gtest/gtest.h>

#include <commctrl.h>

#include "ConfigTesting.h"
#include "FormChecks.h"
#include "config/zones/ZoneSizeDialog.h"
#include "config/zones/ZonesIds.h"
#include "platform/SystemWindows.h"

namespace {

using namespace config_test;

constexpr wchar_t kSizes[] = L"Sizes";

// A zone whose values can be told apart: the rectangle is 40 wide (60 - 20) and 22 high (24 - 2),
// and options 1 and 4 are the left and top boxes. The reference measures 111, 222 and 33 are made
// up, so it shows whether OK replaced them.
common::ZoneGeometry SampleZone() {
  common::ZoneGeometry zone;
  zone.dockOptions = 1 | 4;
  zone.referenceWidth = 111;
  zone.referenceHeight = 222;
  zone.referenceTaskbarHeight = 33;
  zone.left = 20;
  zone.top = 2;
  zone.right = 60;
  zone.bottom = 24;
  return zone;
}

std::pair<int, int> RangeOf(HWND dialog, int upDown) {
  // The range starts as -1 to -1, so an up-down that does not answer fails the comparison. The
  // message writes through both pointers.
  int low = -1;
  int high = -1;
  SendDlgItemMessageW(dialog, upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  return {low, high};
}

class ZoneSizeDialog : public ConfigTest {};

TEST_F(ZoneSizeDialog, ShowsTheZoneAndItsDockOptions) {
  common::ZoneGeometry zone = SampleZone();
  const int taskbarWidth = platform::SystemTaskbarClientWidth();
  // With a width of 0 the range check below would also accept up-downs that were never given a
  // range.
  ASSERT_GT(taskbarWidth, 0);
  // The script has to exist before EditZone is called, since the modal dialog holds this thread
  // until the script closes it.
  dialogs_test::DialogScript script([&] {
    HWND dialog = dialogs_test::WaitForDialog(kSizes);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog, IDC_SIZES_X), L"20");
    EXPECT_EQ(TextOf(dialog, IDC_SIZES_Y), L"2");
    EXPECT_EQ(TextOf(dialog, IDC_SIZES_WIDTH), L"40");
    EXPECT_EQ(TextOf(dialog, IDC_SIZES_HEIGHT), L"22");
    EXPECT_TRUE(IsChecked(dialog, IDC_SIZES_DOCK_LEFT));
    EXPECT_FALSE(IsChecked(dialog, IDC_SIZES_DOCK_RIGHT));
    EXPECT_TRUE(IsChecked(dialog, IDC_SIZES_DOCK_TOP));
    EXPECT_FALSE(IsChecked(dialog, IDC_SIZES_DOCK_BOTTOM));
    // The top and bottom boxes carry the zone's options but are not shown, so the user cannot
    // change them.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_SIZES_DOCK_TOP)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_SIZES_DOCK_BOTTOM)));
    // All four up-downs share the taskbar's width as their upper limit, the vertical ones for Y
    // and height included.
    for (int upDown : {IDC_SIZES_X_SPIN, IDC_SIZES_Y_SPIN, IDC_SIZES_WIDTH_SPIN, IDC_SIZES_HEIGHT_SPIN})
      EXPECT_EQ(RangeOf(dialog, upDown), std::make_pair(0, taskbarWidth)) << "up-down " << upDown;
    EXPECT_EQ(TextOf(dialog, IDC_SIZES_WIDTH_LABEL), L"Width");
    EXPECT_EQ(TextOf(dialog, IDC_SIZES_HEIGHT_LABEL), L"Height");
    EXPECT_EQ(TextOf(dialog, IDC_SIZES_DOCK_LEFT), L"Dock to left edge");
    EXPECT_EQ(TextOf(dialog, IDC_SIZES_DOCK_RIGHT), L"Dock to right edge");
    EXPECT_EQ(dialogs_test::SoftKeyText(dialog, IDCANCEL), L"Cancel");
    dialogs_test::TapSoftKey(dialog, IDCANCEL);
  });
  EXPECT_FALSE(config::EditZone(App(), nullptr, zone));
}

TEST_F(ZoneSizeDialog, OkStoresTheRectangleAndTheDeviceOfThatMoment) {
  common::ZoneGeometry zone = SampleZone();
  dialogs_test::DialogScript script([&] {
    HWND dialog = dialogs_test::WaitForDialog(kSizes);
    ASSERT_NE(dialog, nullptr);
    // X is left at 20, so the new right edge is 20 + 100 = 120; the new bottom is 3 + 7 = 10. The
    // fields hold sizes while the zone stores edges.
    SetText(dialog, IDC_SIZES_WIDTH, L"100");
    SetText(dialog, IDC_SIZES_HEIGHT, L"7");
    SetText(dialog, IDC_SIZES_Y, L"3");
    // Both boxes are set explicitly, so the test does not rely on one clearing the other.
    SetChecked(dialog, IDC_SIZES_DOCK_LEFT, false);
    SetChecked(dialog, IDC_SIZES_DOCK_RIGHT, true);
    dialogs_test::TapSoftKey(dialog, IDOK);
  });
  ASSERT_TRUE(config::EditZone(App(), nullptr, zone));
  EXPECT_EQ(zone.left, 20);
  EXPECT_EQ(zone.top, 3);
  EXPECT_EQ(zone.right, 120);
  EXPECT_EQ(zone.bottom, 10);
  // Right docked, and the hidden Top box kept as it was.
  EXPECT_EQ(zone.dockOptions, 2 | 4);
  // The sample's reference measures must give way to those of the screen and taskbar at the moment
  // of OK.
  EXPECT_EQ(zone.referenceWidth, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(zone.referenceHeight, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(zone.referenceTaskbarHeight, platform::SystemTaskbarClientHeight());
}

TEST_F(ZoneSizeDialog, CancelLeavesTheZoneAlone) {
  common::ZoneGeometry zone = SampleZone();
  dialogs_test::DialogScript script([&] {
    HWND dialog = dialogs_test::WaitForDialog(kSizes);
    ASSERT_NE(dialog, nullptr);
    // Had Cancel stored the fields, left would be 99, right 139 and the dock options 7.
    SetText(dialog, IDC_SIZES_X, L"99");
    SetChecked(dialog, IDC_SIZES_DOCK_RIGHT, true);
    dialogs_test::TapSoftKey(dialog, IDCANCEL);
  });
  EXPECT_FALSE(config::EditZone(App(), nullptr, zone));
  // A fresh sample serves as the reference, since EditZone was handed the zone itself and could
  // have changed it.
  const common::ZoneGeometry before = SampleZone();
  EXPECT_EQ(zone.left, before.left);
  EXPECT_EQ(zone.right, before.right);
  EXPECT_EQ(zone.dockOptions, before.dockOptions);
  EXPECT_EQ(zone.referenceWidth, before.referenceWidth);
}

TEST_F(ZoneSizeDialog, FitsTheScreenInEnglishAndGerman) {
  for (const wchar_t* language : {L"english.lang.txt", L"german.lang.txt"}) {
    // The language is loaded before the dialog is opened. The script finds the dialog by the same
    // title in both rounds.
    App().LoadLanguage(language);
    common::ZoneGeometry zone = SampleZone();
    const std::string name = std::string("config-sizes-") + (language[0] == L'e' ? "en" : "de");
    dialogs_test::DialogScript script([&] {
      HWND dialog = dialogs_test::WaitForDialog(kSizes);
      ASSERT_NE(dialog, nullptr);
      // The faults are gathered while the dialog is up and listed in the failure text with the
      // screenshot's name, which tells the language.
      const auto faults = LayoutFaults(dialog, ShownDialogArea(dialog));
      EXPECT_TRUE(faults.empty()) << name << ":\n" << Describe(faults);
      EXPECT_TRUE(Screenshot(name, dialog));
      dialogs_test::TapSoftKey(dialog, IDCANCEL);
    });
    EXPECT_FALSE(config::EditZone(App(), nullptr, zone));
  }
}

}  // namespace
