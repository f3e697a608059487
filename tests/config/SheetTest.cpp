// orlocfg's property sheet on a booted device: its seven pages titled from
// the language, OK saving the settings and Cancel leaving the file alone;
// the sheet on the screen below the system taskbar with its tabs, each
// reached by taps, and its pages above the soft keys; screenshots of the
// pages of this screen in English and German.
#include <gtest/gtest.h>

#include <commctrl.h>
#include <prsht.h>

#include "ConfigTesting.h"
#include "FormChecks.h"
#include "common/settings/IniFile.h"
#include "config/backlight/BacklightIds.h"
#include "config/general/GeneralIds.h"
#include "platform/DisplayOrientation.h"
#include "support/DeviceHarness.h"

namespace {

using namespace config_test;
using namespace std::chrono_literals;

class Sheet : public ConfigTest {};

TEST_F(Sheet, ShowsTheSevenPagesTitledFromTheLanguage) {
  std::vector<std::wstring> tabs;
  EXPECT_FALSE(RunSheet([&] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    tabs = TabTexts(sheet);
    EXPECT_EQ(dialogs_test::SoftKeyText(sheet, IDOK), L"OK");
    EXPECT_EQ(dialogs_test::SoftKeyText(sheet, IDCANCEL), L"Cancel");
    for (int i = 0; i < 7; ++i) EXPECT_NE(ShowPage(sheet, i), nullptr) << "page " << i;
    EXPECT_TRUE(Screenshot("config-sheet", sheet));
    CancelSheet(sheet);
  }));
  EXPECT_EQ(tabs, (std::vector<std::wstring>{L"General", L"Menu", L"Task manager", L"Battery", L"Memory", L"Backlight",
                                             L"Update"}));
}

TEST_F(Sheet, OkAnswersTrueAndCancelFalse) {
  EXPECT_TRUE(RunSheet([] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    ConfirmSheet(sheet);
  }));
  EXPECT_FALSE(RunSheet([] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    CancelSheet(sheet);
  }));
}

RECT ScreenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom && inner.right > inner.left && inner.bottom > inner.top;
}

HWND TabsOf(HWND sheet) { return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0)); }

TEST_F(Sheet, TheSheetFillsTheScreenBelowTheTaskbarWithItsPagesAboveTheSoftKeys) {
  RECT sheetRect{}, taskbar{}, tabs{}, keys{};
  std::vector<RECT> pages;
  RunSheet([&] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    sheetRect = ScreenRect(sheet);
    taskbar = ScreenRect(Device().taskbar());
    tabs = ScreenRect(TabsOf(sheet));
    keys = ScreenRect(dialogs_test::SoftKeyBarOf(sheet));
    for (int i = 0; i < 7; ++i) pages.push_back(ScreenRect(ShowPage(sheet, i)));
    CancelSheet(sheet);
  });
  const auto profile = testing_device::CurrentProfile();
  EXPECT_EQ(sheetRect.left, 0);
  EXPECT_EQ(sheetRect.top, taskbar.bottom);
  EXPECT_EQ(sheetRect.right, profile.width);
  EXPECT_EQ(sheetRect.bottom, profile.height);
  EXPECT_EQ(keys.bottom, profile.height);
  EXPECT_TRUE(Inside(tabs, sheetRect));
  EXPECT_LE(tabs.bottom, keys.top) << "the tab control ends above the soft keys";
  ASSERT_EQ(pages.size(), 7u);
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_TRUE(Inside(pages[i], tabs)) << "page " << i;
    EXPECT_GE(pages[i].bottom - pages[i].top, (tabs.bottom - tabs.top) / 2) << "page " << i;
  }
}

// A tap on a tab, after as many taps on the strip's arrows as it takes to
// bring the tab into view.
bool TapTab(HWND tabs, int index) {
  RECT client{};
  GetClientRect(tabs, &client);
  HWND arrows = FindWindowExW(tabs, nullptr, UPDOWN_CLASSW, nullptr);
  for (int tries = 0; tries < 10; ++tries) {
    // A tab left of the view has an empty rectangle.
    RECT item{};
    SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    const bool leftOfView = item.right <= item.left || item.left < 0;
    LONG visibleRight = client.right;
    if (arrows && IsWindowVisible(arrows)) {
      RECT arrowsRect{};
      GetWindowRect(arrows, &arrowsRect);
      MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&arrowsRect), 2);
      visibleRight = arrowsRect.left;
    }
    if (!leftOfView && item.right <= visibleRight) {
      testing_device::BootedDevice::Tap(tabs, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
      testing_device::Settle(tabs);
      return true;
    }
    if (!arrows) return false;
    RECT a{};
    GetClientRect(arrows, &a);
    testing_device::BootedDevice::Tap(arrows, {leftOfView ? a.right / 4 : a.right * 3 / 4, a.bottom / 2});
    // The posted tap is handled after anything sent: wait for the strip to move.
    testing_device::WaitUntil(
        [&] {
          RECT now{};
          SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&now));
          return now.left != item.left || now.right != item.right;
        },
        2s);
  }
  return false;
}

TEST_F(Sheet, EveryTabIsReachedByTaps) {
  std::vector<int> reached;
  RunSheet([&] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    HWND tabs = TabsOf(sheet);
    for (int i = 6; i >= 0; --i) {
      ShowPage(sheet, i == 0 ? 6 : 0);  // start from the far end
      if (!TapTab(tabs, i)) continue;
      testing_device::WaitUntil([&] { return CurrentPage(sheet) == PropSheet_IndexToHwnd(sheet, i); }, 2s);
      if (CurrentPage(sheet) == PropSheet_IndexToHwnd(sheet, i))
        reached.push_back(i);
      else
        fprintf(stderr, "tab %d not reached: selected %d, current tab %d\n", i,
                static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)),
                static_cast<int>(SendMessageW(sheet, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(CurrentPage(sheet)), 0)));
    }
    CancelSheet(sheet);
  });
  EXPECT_EQ(reached, (std::vector<int>{6, 5, 4, 3, 2, 1, 0}));
}

struct ShotCase {
  const wchar_t* language;
  const char* suffix;
};

class SheetShots : public Sheet, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(SheetShots, TheGeneralBacklightAndUpdatePagesAndTheAboutBox) {
  UseLanguage(GetParam().language);
  int shots = 0;
  RunSheet([&] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    // The taskbar shows the sheet's title once it has noticed the sheet.
    testing_device::WaitUntil([&] { return Device().ShownTitle() == kSheetTitle; }, 3s);
    const std::pair<int, const char*> pages[] = {{0, "general"}, {5, "backlight"}, {6, "update"}};
    for (const auto& [index, name] : pages) {
      HWND page = ShowPage(sheet, index);
      ASSERT_NE(page, nullptr);
      // Every visible control of the page lies inside it.
      for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child))
          EXPECT_TRUE(dialogs_test::LiesInside(child, page)) << name << " control " << GetDlgCtrlID(child);
      // In the part that shows, no text cut, nothing on top of another.
      const std::vector<std::string> faults = LayoutFaults(page, ShownPageArea(page));
      EXPECT_TRUE(faults.empty()) << name << ":\n" << Describe(faults);
      if (Screenshot(std::string("config-") + name + GetParam().suffix, sheet)) ++shots;
    }
    dialogs_test::PressButton(ShowPage(sheet, 0), IDC_GENERAL_ABOUT);
    if (HWND about = dialogs_test::WaitForDialog(L"About")) {
      testing_device::WaitUntil([&] { return Device().ShownTitle() == L"About"; }, 3s);
      for (HWND child = GetWindow(about, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child))
          EXPECT_TRUE(dialogs_test::LiesInside(child, about)) << "About control " << GetDlgCtrlID(child);
      const std::vector<std::string> faults = LayoutFaults(about, ShownDialogArea(about));
      EXPECT_TRUE(faults.empty()) << "About:\n" << Describe(faults);
      if (Screenshot(std::string("config-about") + GetParam().suffix, about)) ++shots;
      dialogs_test::TapSoftKey(about, IDCANCEL);
      dialogs_test::WaitForDialogGone(L"About");
    }
    CancelSheet(sheet);
  });
  EXPECT_EQ(shots, 4);
}

INSTANTIATE_TEST_SUITE_P(Languages, SheetShots,
                         ::testing::Values(ShotCase{L"english.lang.txt", ""}, ShotCase{L"german.lang.txt", "-de"}));

// The sheet laid out for the screen: it fills it below the taskbar, the
// tab control ends above the soft keys and the current page lies inside.
bool FitsTheScreen(HWND sheet, HWND taskbar, int width, int height) {
  const RECT r = ScreenRect(sheet);
  const RECT tabs = ScreenRect(TabsOf(sheet));
  const RECT keys = ScreenRect(dialogs_test::SoftKeyBarOf(sheet));
  const RECT page = ScreenRect(CurrentPage(sheet));
  return r.left == 0 && r.top == ScreenRect(taskbar).bottom && r.right == width && r.bottom == height &&
         Inside(tabs, r) && tabs.bottom <= keys.top && keys.right == width && Inside(page, tabs);
}

TEST_F(Sheet, AnOpenSheetFollowsTheTurnedScreen) {
  bool turned = false, back = false, aboutInside = false;
  RunSheet([&] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    HWND page = ShowPage(sheet, 0);
    const auto profile = testing_device::CurrentProfile();
    ASSERT_EQ(platform::SetOrientation(platform::kOrientation90), DISP_CHANGE_SUCCESSFUL);
    turned = testing_device::WaitUntil(
        [&] { return FitsTheScreen(sheet, Device().taskbar(), profile.height, profile.width); }, 10s);
    aboutInside = dialogs_test::LiesInside(GetDlgItem(page, IDC_GENERAL_ABOUT), page);
    testing_device::Settle(sheet);
    testing_device::WaitUntil([] { return false; }, 300ms);
    Screenshot("config-sheet-turned", sheet);
    platform::SetOrientation(platform::kOrientation0);
    back = testing_device::WaitUntil(
        [&] { return FitsTheScreen(sheet, Device().taskbar(), profile.width, profile.height); }, 10s);
    CancelSheet(sheet);
  });
  EXPECT_TRUE(turned);
  EXPECT_TRUE(aboutInside) << "the page's controls are laid out again";
  EXPECT_TRUE(back);
}

// A page whose file cannot be opened when it is first shown.
class UnreadablePage : public config::ConfigPage {
 public:
  explicit UnreadablePage(config::ConfigApp& app) : ConfigPage(app, IDD_BACKLIGHTPAGE, 71) {}

 protected:
  BOOL OnInitDialog() override { throw common::LoadError(L"C:\\gone.txt"); }
};

TEST_F(Sheet, ALoadErrorInsideAPageEndsTheSheetWithItsText) {
  std::vector<std::unique_ptr<config::ConfigPage>> pages;
  pages.push_back(std::make_unique<UnreadablePage>(App()));
  bool gone = false;
  EXPECT_FALSE(RunSheet([&] { gone = dialogs_test::WaitForDialogGone(kSheetTitle); }, std::move(pages)));
  // The sheet's loop hands the quit on; the run takes it away before its box.
  MSG quit;
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_TRUE(gone);
  EXPECT_EQ(App().pendingError(), L"Invalid file: C:\\gone.txt");
}

}  // namespace
