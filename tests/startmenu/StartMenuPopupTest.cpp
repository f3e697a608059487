// The start menu in the bar's popup on a booted device: the root with the
// user's entries, the device's Start Menu shortcuts and the generated
// folders; starting a shortcut and a control-panel applet; navigation with
// the back row and Left; the width rule of wide folders; the recent
// programs from the TaskSwitch values; the bar's messages; a storm of
// rebuilds while icon loaders run; screenshots of each screen.
#include <gtest/gtest.h>

#include <objbase.h>

#include <atomic>
#include <climits>
#include <chrono>
#include <thread>

#include "StartMenuTesting.h"
#include "bar/BarDiagnostics.h"
#include "bar/app/BarWindow.h"
#include "bar/app/Lifecycle.h"
#include "bar/core/AppState.h"
#include "bar/core/MenuFont.h"
#include "bar/items/BarItems.h"
#include "bar/popup/PopupHost.h"
#include "bar/startmenu/IconWorker.h"
#include "bar/startmenu/MenuFile.h"
#include "bar/startmenu/RecentPrograms.h"
#include "bar/startmenu/StartMenuStack.h"
#include "common/BarMessages.h"
#include "common/OptionBits.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "common/appearance/Skin.h"
#include "platform/DeviceState.h"
#include "platform/FileChange.h"
#include "platform/Shortcut.h"
#include "platform/SpecialFolders.h"
#include "platform/ObjectCounts.h"
#include "platform/Registry.h"
#include "support/DeviceHarness.h"
#include "support/OrloSettings.h"

#include "startmenu/StartMenuPopupFixture.h"

namespace {

using namespace startmenu_popup;

TEST_F(StartMenuPopup, TheRootAndAShortcutThatStartsItsProgram) {
  HWND popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(orlo::CurrentPopupContent(), orlo::FindStartMenu());
  // The user's folders and program, the generated folders, and the device's
  // Start Menu shortcuts without its Programs folder.
  EXPECT_EQ(RowNames(), L"Mine, Programs, Settings, Wide, Calculator pad, Notes, Tasks");
  EXPECT_EQ(View().selection, 0) << "the first row is a real entry";
  Screenshot(popup, "startmenu-root");

  TapRow(popup, L"Notes");
  EXPECT_TRUE(WaitUntil([] { return ShownPopup() == nullptr; })) << "the popup closes";
  HWND notes = FindTitled(L"Notes");
  ASSERT_NE(notes, nullptr) << "the shortcut started its program\n" << testing_device::DescribeWindows();
  EndProgramOf(notes);

  // The message again with the popup open closes it.
  ASSERT_NE(Open(), nullptr);
  SendMessageW(bar, BARMSG_START_MENU, 0, 0);
  EXPECT_EQ(ShownPopup(), nullptr);
}

TEST_F(StartMenuPopup, TheSettingsFolderListsTheAppletsInTheirGroupsAndStartsOne) {
  HWND popup = Open();
  ASSERT_NE(popup, nullptr);
  TapRow(popup, L"Settings");
  EXPECT_EQ(RowNames(), L". ., Personal, System, Connections, Beam") << "group 7 lies beyond the group folders";
  Screenshot(popup, "startmenu-settings");
  TapRow(popup, L"Personal");
  EXPECT_EQ(RowNames(), L". ., Owner Information, Sounds && Notifications");
  TapRow(popup, L"Sounds && Notifications");
  EXPECT_TRUE(WaitUntil([] { return ShownPopup() == nullptr; }));
  // ctlpnl.exe shows the applet it was asked for: "sample.cpl, 1".
  HWND applet = FindTitled(L"Sounds & Notifications");
  ASSERT_NE(applet, nullptr) << testing_device::DescribeWindows();
  EndProgramOf(applet);

  // Each opening starts at the root; the settings folder kept its applets.
  popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(View().navigationStack.size(), 1u);
  TapRow(popup, L"Settings");
  TapRow(popup, L"System");
  EXPECT_EQ(RowNames(), L". ., Clock && Alarms") << "an applet without a key is a system one";
}

TEST_F(StartMenuPopup, TheBackRowAndLeftReturnToTheRootWithTheFirstRowSelected) {
  HWND popup = Open();
  ASSERT_NE(popup, nullptr);
  SendMessageW(popup, WM_KEYDOWN, VK_RIGHT, 0);  // Mine, the first row
  EXPECT_EQ(RowNames(), L". ., Notes again, Reminder");
  EXPECT_EQ(View().selection, 0);
  Screenshot(popup, "startmenu-folder");
  SendMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(View().selection, 2) << "no wrap at the end";
  SendMessageW(popup, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(View().ShownFolder(), View().root.get());
  EXPECT_EQ(View().selection, 0);
  EXPECT_EQ(View().GetRow(0)->text, L"Mine");

  // The back row leads up as well.
  TapRow(popup, L"Mine");
  TapRow(popup, L". .");
  EXPECT_EQ(View().ShownFolder(), View().root.get());
  EXPECT_NE(ShownPopup(), nullptr);
  // Left at the root closes the popup.
  SendMessageW(popup, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(ShownPopup(), nullptr);
}

TEST_F(StartMenuPopup, AFolderWiderThanTheScreenAndTheWayBack) {
  HWND popup = Open();
  ASSERT_NE(popup, nullptr);
  const int screen = GetSystemMetrics(SM_CXSCREEN);
  const int rootWidth = WindowWidth(popup);
  EXPECT_LT(rootWidth, screen - 8);
  TapRow(popup, L"Wide");
  EXPECT_EQ(WindowWidth(popup), screen - 10 + 2);
  SendMessageW(popup, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(View().ShownFolder(), View().root.get());
  EXPECT_EQ(WindowWidth(popup), screen - 10 + 2) << "the popup does not narrow while open";
  RECT client{};
  GetClientRect(popup, &client);
  EXPECT_EQ(View().rect.right, client.right);
}

TEST_F(StartMenuPopup, TheRecentRowShowsTwentyProgramsInValueOrder) {
  SetOptions(kOptions | SMO_RECENT);
  const wchar_t* names[] = {L"notes", L"tasks", L"calculator", L"reminder"};
  std::vector<std::wstring> values;
  for (int i = 0; i < 20; ++i) {
    values.push_back(i == 5 ? std::wstring(kSamples) + L"gone.exe" : Sample(names[i % 4]));
    platform::RegWriteString(HKEY_CURRENT_USER, platform::state::kTaskSwitch, std::to_wstring(i).c_str(), values[i]);
  }
  HWND popup = Open();
  ASSERT_NE(popup, nullptr);
  orlo::CommandButtonRow* row = orlo::GetStartMenu().RecentRow();
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->GetRowCount(), 20);
  for (int i = 0; i < 20; ++i) {
    auto* button = dynamic_cast<orlo::RecentProgramButton*>(row->VisibleItem(i));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->program, values[i]) << i;
    if (i == 5) {
      EXPECT_EQ(button->Icon(), nullptr) << "a missing file has no icon";
      EXPECT_EQ(button->caption, L"") << "and no caption";
    } else {
      EXPECT_NE(button->Icon(), nullptr) << i;
    }
  }
  EXPECT_EQ(View().rect.top, row->rect.bottom) << "the list lies below the row";
  Screenshot(popup, "startmenu-recent");

  // The list is read again only when marked stale, taking over the buttons
  // of unchanged paths.
  orlo::CommandButton* first = row->VisibleItem(0);
  SendMessageW(bar, BARMSG_START_MENU, 0, 0);
  platform::RegWriteString(HKEY_CURRENT_USER, platform::state::kTaskSwitch, L"1", Sample(L"reminder"));
  SendMessageW(bar, BARMSG_TASKSWITCH_CHANGED, 0, 0);
  popup = Open();
  ASSERT_NE(popup, nullptr);
  row = orlo::GetStartMenu().RecentRow();
  EXPECT_EQ(row->VisibleItem(0), first) << "the button of an unchanged path is reused";
  EXPECT_EQ(dynamic_cast<orlo::RecentProgramButton*>(row->VisibleItem(1))->program, Sample(L"reminder"));

  // A tap on a button starts its program and closes the popup.
  const RECT cell = row->ItemRect(2);
  Tap(popup, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
  EXPECT_TRUE(WaitUntil([] { return ShownPopup() == nullptr; }));
  HWND calculator = FindTitled(L"Calculator");
  ASSERT_NE(calculator, nullptr) << testing_device::DescribeWindows();
  EndProgramOf(calculator);
}

TEST_F(StartMenuPopup, WithoutIconsFoldersShowChevrons) {
  SetOptions(kOptions | SMO_NO_ICONS);
  HWND popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(orlo::IconWorker::Running(), 0);
  for (int i = 0; i < View().GetRowCount(); ++i)
    EXPECT_FALSE(static_cast<MenuItem*>(View().GetRow(i))->HasIcon()) << i;
  Screenshot(popup, "startmenu-noicons");
  // A folder row carries the chevron at its left, a program row nothing.
  platform::WindowDc screen(popup);
  const POINT folder = RowPoint(0);
  const int h = View().GetRow(0)->height;
  HDC dc = screen.get();
  const COLORREF tip = GetPixel(dc, View().rect.left + h / 2, folder.y);
  const COLORREF before = GetPixel(dc, View().rect.left + h / 2 + 3, folder.y);
  EXPECT_NE(tip, before) << "the chevron's tip";
}

TEST_F(StartMenuPopup, RebuildsWhileIconLoadersRunLeaveNothingBehind) {
  // Many programs in a folder of the menu file, so that loaders have work.
  std::wstring file = L"[0.Start Menu]\nfolder=1.Many\n";
  std::wstring many = L"[1.Many]\n";
  const wchar_t* names[] = {L"notes", L"tasks", L"calculator", L"reminder"};
  for (int i = 0; i < 200; ++i) {
    file += L"app=\"Root " + std::to_wstring(i) + L"\",\"" + Sample(names[i % 4]) + L"\"\n";
    many += L"app=\"Item " + std::to_wstring(i) + L"\",\"" + Sample(names[i % 4]) + L"\"\n";
  }
  ASSERT_TRUE(startmenu_testing::WriteStoredFile(orlo::MenuFilePath(), file + many));
  const long items = orlo::MenuItemsAlive();
  const long icons = platform::ObjectsHeld(platform::ObjectKind::kIcon);

  HWND popup = Open();
  ASSERT_NE(popup, nullptr);
  orlo::StartMenuStack& menu = orlo::GetStartMenu();
  int whileRunning = 0;
  for (int i = 0; i < 300; ++i) {
    if (i % 3 == 0) {
      // A folder's loader as well as the root's.
      if (!ShownPopup()) popup = Open();
      ASSERT_NE(popup, nullptr);
      SendMessageW(popup, WM_KEYDOWN, VK_RIGHT, 0);
    }
    if (orlo::IconWorker::Running() > 0) ++whileRunning;
    switch (i % 4) {
      case 0:
        menu.Rebuild();
        break;
      case 1:
        SetOptions(kOptions ^ (i % 8 == 1 ? SMO_SETTINGS : 0));
        menu.Rebuild();
        break;
      case 2:
        SendMessageW(bar, WM_SETTINGCHANGE, RELOAD_SETTINGS, 0);
        break;
      default:
        menu.Rebuild();
        testing_device::Drain();
        break;
    }
    EXPECT_LE(orlo::IconWorker::Running(), 1) << "a rebuild waits for the old tree's loaders";
  }
  EXPECT_GT(whileRunning, 150) << "the rebuilds met running loaders";
  EXPECT_EQ(SendMessageW(bar, BARMSG_DIAGNOSTIC, DIAG_START_MENU_ITEMS, 0), orlo::MenuItemsAlive());
  orlo::DestroyPopupHost();
  EXPECT_EQ(orlo::IconWorker::Running(), 0);
  EXPECT_EQ(SendMessageW(bar, BARMSG_DIAGNOSTIC, DIAG_ICON_WORKERS, 0), 0);
  EXPECT_EQ(orlo::MenuItemsAlive(), items) << "the trees are gone";
  EXPECT_EQ(platform::ObjectsHeld(platform::ObjectKind::kIcon), icons) << "and their icons";
}

TEST_F(StartMenuPopup, AReloadReadsTheMenuFileAgain) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(RowOf(L"Added later"), -1);
  ASSERT_TRUE(startmenu_testing::WriteStoredFile(orlo::MenuFilePath(),
                                                 L"[0.Start Menu]\napp=\"Added later\",\"x.exe\"\n"));
  SendMessageW(bar, WM_SETTINGCHANGE, RELOAD_SETTINGS, 0);
  EXPECT_EQ(ShownPopup(), nullptr) << "a rebuild closes the open menu";
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(RowNames(), L"Programs, Settings, Added later, Notes, Tasks");
}

TEST_F(StartMenuPopup, AChangeInTheStartMenuFolderRebuildsTheMenu) {
  ASSERT_NE(Open(), nullptr);
  const std::wstring folder = platform::SpecialFolderPath(platform::kFolderStartMenu);
  ASSERT_TRUE(platform::FileChangeRegister(bar, platform::kFileChangeMessage, platform::kFileChangeAllEvents, true,
                                           folder.c_str()));
  ASSERT_TRUE(platform::CreateShortcut(folder, L"Reminder here.lnk", Sample(L"reminder")));
  EXPECT_TRUE(WaitUntil([&] { return RowOf(L"Reminder here") >= 0; })) << testing::PrintToString(RowNames());
  EXPECT_EQ(ShownPopup(), nullptr) << "the rebuild closed the open menu";
  DeleteFileW((folder + L"\\Reminder here.lnk").c_str());
  EXPECT_TRUE(WaitUntil([&] { return RowOf(L"Reminder here") < 0; }));
  platform::FileChangeDeregister(bar);
}

// orlo itself, as the device runs it with its built-in settings (the
// recent row, the Start Menu folder, Programs and Settings): the start
// button opens the menu, the bar's message closes and opens it again.
class StartMenuOfOrlo : public ::testing::Test {
 protected:
  void SetUp() override {
    common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
    ASSERT_TRUE(testing_device::SaveBuiltInSettings([](common::Settings&) {}));
    DeleteFileW(orlo::MenuFilePath().c_str());
    // A tap held up by a busy machine must not count as a hold (which opens
    // the platform's own start menu).
    ASSERT_TRUE(testing_device::SetHoldTime(5000));
    orlo = testing_device::DeviceProcess::Start(testing_device::kOrloProgram);
    ASSERT_TRUE(WaitUntil([&] { return (bar = FindWindowW(kBarWindowClass, nullptr)) != nullptr; }));
  }
  void TearDown() override {
    testing_device::SetHoldTime(0);
    common::DestroySettings();
    DeleteFileW(testing_device::kOrloSettingsFile);
  }

  // orlo's popup window, when one is shown.
  HWND PopupOfOrlo() const {
    for (HWND w : testing_device::TopLevelWindowsOf(orlo.id()))
      if (testing_device::ClassOf(w) == kPopupWindowClass && IsWindowVisible(w)) return w;
    return nullptr;
  }

  // The largest of orlo's items in the taskbar (the gauges are strips):
  // the task panel, whose first button is the start button.
  HWND TaskPanelWindow() const {
    HWND panel = nullptr;
    LONG largest = 0;
    for (HWND w : testing_device::TopLevelWindowsOf(orlo.id())) {
      if (testing_device::ClassOf(w) != kBarItemWindowClass || !IsWindowVisible(w)) continue;
      RECT r{};
      GetWindowRect(w, &r);
      const LONG area = (r.right - r.left) * (r.bottom - r.top);
      if (area > largest) {
        largest = area;
        panel = w;
      }
    }
    return panel;
  }

  std::unique_ptr<BootedDevice> device;
  testing_device::DeviceProcess orlo;
  HWND bar = nullptr;
};

TEST_F(StartMenuOfOrlo, TheBarMessageAndTheStartButtonOpenIt) {
  ASSERT_TRUE(bar_diagnostics::WaitUntilQuiet(bar));
  PostMessageW(bar, BARMSG_START_MENU, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return PopupOfOrlo() != nullptr; })) << testing_device::DescribeWindows();
  DWORD_PTR items = 0;
  ASSERT_TRUE(SendMessageTimeoutW(bar, BARMSG_DIAGNOSTIC, DIAG_START_MENU_ITEMS, 0, SMTO_ABORTIFHUNG, 5000, &items));
  // The root, the back entry and at least Programs, Settings and the
  // device's two pinned shortcuts.
  EXPECT_GE(items, 6u);
  PostMessageW(bar, BARMSG_START_MENU, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return PopupOfOrlo() == nullptr; })) << "the message closes the open menu";

  HWND panel = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (panel = TaskPanelWindow()) != nullptr; }));
  RECT client{};
  GetClientRect(panel, &client);
  BootedDevice::Tap(panel, {client.bottom / 2, client.bottom / 2});
  HWND popup = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (popup = PopupOfOrlo()) != nullptr; })) << testing_device::DescribeWindows();
  testing_device::Settle(popup);
  WaitUntil([] { return false; }, 500ms);
  EXPECT_TRUE(testing_device::SaveScreenshot("startmenu-orlo"));
}

}  // namespace
