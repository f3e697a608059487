// A reload that arrives while one of the bar's modal loops runs, as orlocfg
// sends it (from another thread here, handled inside the loop as a message
// from another process is): it waits for the loop to end, runs once however
// many arrived, and then reads the settings file again. Over the whole bar
// started in this process on the device: during the command-button row's
// context menu in the bar's popup, and during a press on a button of the
// task panel, which the tap-and-hold recogniser watches.
#include <gtest/gtest.h>

#include <objbase.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "bar/app/Lifecycle.h"
#include "bar/commands/ActionExecutor.h"
#include "bar/commands/CommandButton.h"
#include "bar/commands/CommandButtonRow.h"
#include "bar/core/AppState.h"
#include "bar/core/ModalLoop.h"
#include "bar/items/BarItems.h"
#include "bar/items/TaskPanel.h"
#include "bar/popup/PopupHost.h"
#include "common/BarMessages.h"
#include "common/appearance/Skin.h"
#include "common/settings/BarButton.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "platform/DeviceState.h"
#include "platform/PostMessageAnywhere.h"
#include "platform/Registry.h"
#include "platform/TapAndHold.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

constexpr wchar_t kProgramFolder[] = L"C:\\Program Files\\ZovoDad\\";
constexpr int kReloads = 3;
// The value the file on disk changes: in force once the file is read again.
constexpr int kCloseButtonInMemory = kCloseButtonOnHold;
constexpr int kCloseButtonOnDisk = kCloseButtonOnTap;

// --- the tracking of the modal loops ---

int Queued(HWND window, UINT message) {
  int count = 0;
  MSG msg;
  while (PeekMessageW(&msg, window, message, message, PM_REMOVE)) ++count;
  return count;
}

TEST(ModalLoops, WhatWaitsIsPostedOnceWhenTheOutermostLoopEnds) {
  platform::UniqueWindow window(
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
  ASSERT_TRUE(window);
  constexpr UINT kFirst = WM_APP + 10, kSecond = WM_APP + 11;
  EXPECT_FALSE(orlo::InModalLoop());
  EXPECT_FALSE(orlo::PostAfterModalLoops(window.get(), kFirst)) << "outside a loop the caller acts now";
  {
    const orlo::ModalLoopScope menu;
    {
      const orlo::ModalLoopScope hold;
      for (int i = 0; i < kReloads; ++i) EXPECT_TRUE(orlo::PostAfterModalLoops(window.get(), kFirst));
    }
    EXPECT_TRUE(orlo::InModalLoop());
    EXPECT_EQ(Queued(window.get(), kFirst), 0) << "posted at the end of an inner loop";
    EXPECT_TRUE(orlo::PostAfterModalLoops(window.get(), kFirst));
    EXPECT_TRUE(orlo::PostAfterModalLoops(window.get(), kSecond));
  }
  EXPECT_FALSE(orlo::InModalLoop());
  EXPECT_EQ(Queued(window.get(), kFirst), 1);
  EXPECT_EQ(Queued(window.get(), kSecond), 1);
  { const orlo::ModalLoopScope again; }
  EXPECT_EQ(Queued(window.get(), kFirst), 0) << "what was posted does not wait any more";
}

// --- the reload on the whole bar ---

// The settings file as orlocfg would save it: the built-in settings with
// the close button's mode changed.
void SaveChangedSettings() {
  CreateDirectoryW((std::wstring(kProgramFolder) + L"settings").c_str(), nullptr);
  common::Settings onDisk;
  onDisk.ApplyDefaults();
  onDisk.SetCloseButton(kCloseButtonOnDisk);
  ASSERT_TRUE(onDisk.SaveSettings());
}

using testing_device::Drain;
using testing_device::SetHoldTime;

// orlocfg's side, on a thread of its own: once the loop under test has
// begun, several reloads sent to the bar window as Wine lets another
// program send them (each returns once the bar has handled it), then what
// ends the loop.
class ReloadSender {
 public:
  ReloadSender(HWND bar, const std::atomic<bool>& begun, std::function<void()> then)
      : thread_([this, bar, &begun, then] {
          if (!WaitFor(begun)) return;
          bool all = true;
          for (int i = 0; i < kReloads; ++i)
            all &= platform::PostMessageAnywhere(bar, WM_SETTINGCHANGE, RELOAD_SETTINGS, 0);
          answered_ = all;
          then();
        }) {}
  ~ReloadSender() {
    if (thread_.joinable()) thread_.join();
  }
  // Whether every reload was sent and answered.
  bool Answered() {
    thread_.join();
    return answered_;
  }

 private:
  static bool WaitFor(const std::atomic<bool>& flag) {
    for (int i = 0; i < 1000 && !flag; ++i) std::this_thread::sleep_for(10ms);
    return flag;
  }
  bool answered_ = false;
  std::thread thread_;
};

// A window's procedure with a watch of the test in front of it.
class Watched {
 public:
  Watched(HWND window, WNDPROC watch) : window_(window) {
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watch)));
  }
  ~Watched() {
    if (IsWindow(window_)) SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
  }
  static LRESULT Previous(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(previous_, window, message, wParam, lParam);
  }

 private:
  HWND window_;
  static inline WNDPROC previous_ = nullptr;
};

class BarInThisProcess : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

  void SetUp() override {
    common::SetProgramFolder(kProgramFolder);
    DeleteFileW(common::SettingsFilePath().c_str());
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
    orlo::InitBar(GetModuleHandleW(nullptr));
    bar = orlo::App().barWindow;
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(common::GetSettings().GetCloseButton(), kCloseButtonInMemory) << "the built-in settings";
  }

  void TearDown() override {
    SetHoldTime(0);
    orlo::Shutdown();
    DestroyWindow(bar);
    DeleteFileW(common::SettingsFilePath().c_str());
  }

  std::unique_ptr<BootedDevice> device;
  HWND bar = nullptr;
};

// Takes the view out of the popup host when a test ends, however it ends.
struct ShownView {
  orlo::PopupContent* view;
  ~ShownView() { orlo::ForgetPopupContent(view); }
};

// What the menu test sees while the context menu is open.
struct MenuWatch {
  std::atomic<bool> open = false;
  bool looked = false;
  int closeButton = 0;
};
MenuWatch g_menu;
// Posted by the sender to the popup, the menu's owner, once its reloads
// were answered: the menu loop hands it on.
constexpr UINT kLookNow = WM_APP + 77;

LRESULT CALLBACK WatchMenu(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITMENUPOPUP) g_menu.open = true;
  if (message == kLookNow) {
    g_menu.closeButton = common::GetSettings().GetCloseButton();
    g_menu.looked = true;
    EndMenu();
    return 0;
  }
  return Watched::Previous(window, message, wParam, lParam);
}

TEST_F(BarInThisProcess, AReloadDuringTheContextMenuRunsOnceTheMenuHasClosed) {
  orlo::TaskPanel* panel = orlo::CurrentTaskPanel();
  ASSERT_NE(panel, nullptr);
  orlo::CommandButtonList buttons = orlo::BuildCommandButtons(panel->window(), 0x105);
  orlo::CommandButtonRow row;
  row.SetItems(common::FindSkin(), &buttons);
  const ShownView shown{&row};
  ASSERT_TRUE(orlo::ShowPopup(orlo::GetPopupHost(), &row, 0, 40));
  HWND popup = orlo::CurrentPopupWindow();
  ASSERT_NE(popup, nullptr);
  testing_device::Settle(popup);
  g_menu.open = false;
  g_menu.looked = false;
  Watched watched(popup, WatchMenu);

  SaveChangedSettings();
  ReloadSender sender(bar, g_menu.open, [popup] { PostMessageW(popup, kLookNow, 0, 0); });
  // A hold on the first button opens the menu.
  SetHoldTime(300);
  const RECT cell = row.ItemRect(0);
  const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  PostMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, at);
  Drain();
  EXPECT_TRUE(sender.Answered()) << "the reloads were not all answered";
  PostMessageW(popup, WM_LBUTTONUP, 0, at);
  Drain();

  ASSERT_TRUE(g_menu.looked) << "the menu did not stay open until the reloads were answered";
  EXPECT_EQ(g_menu.closeButton, kCloseButtonInMemory) << "the reload ran inside the menu";
  EXPECT_EQ(common::GetSettings().GetCloseButton(), kCloseButtonOnDisk) << "the reload did not run after the menu";
}

// Set while the task panel paints during the press, which the recogniser
// does while it waits.
std::atomic<bool> g_pressWatched = false;
bool g_watchPaints = false;

LRESULT CALLBACK WatchPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT && g_watchPaints) g_pressWatched = true;
  return Watched::Previous(window, message, wParam, lParam);
}

TEST_F(BarInThisProcess, AReloadDuringAPressOnAPanelButtonRunsOnceThePressHasEnded) {
  DeviceProcess notes;
  HWND notesWindow = device->StartSampleWindow(notes, L"notes", L"", true);
  ASSERT_NE(notesWindow, nullptr);
  orlo::TaskPanel* panel = orlo::CurrentTaskPanel();
  ASSERT_NE(panel, nullptr);
  // The settings in force at the press say what the button does: here,
  // unlike the file, that a tap brings the Today screen forward.
  common::BarButton& start = *common::GetSettings().barButtons.front();
  ASSERT_EQ(start.name, L"Startmenu");
  ASSERT_NE(start.tapAction, orlo::kActionToday);
  start.tapAction = orlo::kActionToday;
  const RECT button = panel->Buttons().buttons.front().rect;
  RECT client{};
  GetClientRect(panel->window(), &client);
  const POINT middle{(button.left + button.right) / 2, client.bottom / 2};
  ASSERT_EQ(panel->ButtonAt(middle), &start);

  SaveChangedSettings();
  // The press lasts until the sender, its reloads answered, lifts the stylus.
  SetHoldTime(platform::kMaxTapAndHoldTimeMs);
  HWND panelWindow = panel->window();
  const LPARAM at = MAKELPARAM(middle.x, middle.y);
  Watched watched(panelWindow, WatchPaints);
  UpdateWindow(panelWindow);
  g_pressWatched = false;
  g_watchPaints = true;
  ReloadSender sender(bar, g_pressWatched, [panelWindow, at] { PostMessageW(panelWindow, WM_LBUTTONUP, 0, at); });
  PostMessageW(panelWindow, WM_LBUTTONDOWN, MK_LBUTTON, at);
  Drain();
  g_watchPaints = false;
  EXPECT_TRUE(sender.Answered()) << "the reloads were not all answered during the press";

  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == device->today(); }, 3s))
      << "the press did not end with the tap action of the button it began on";
  EXPECT_EQ(common::GetSettings().GetCloseButton(), kCloseButtonOnDisk) << "the reload did not run after the press";
  const auto& buttons = common::GetSettings().barButtons;
  ASSERT_FALSE(buttons.empty());
  EXPECT_NE(buttons.front()->tapAction, orlo::kActionToday) << "the buttons were not read again";
}

}  // namespace
