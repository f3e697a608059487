// The action executor on a booted device: every action kind of the bar's
// buttons, carried out on the device shell, the sample programs and a
// stand-in of the bar window.
#include <gtest/gtest.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "PanelTesting.h"
#include "bar/commands/ActionExecutor.h"
#include "common/BarMessages.h"
#include "platform/DeviceState.h"
#include "platform/PowerRequests.h"
#include "platform/Registry.h"
#include "support/DeviceHarness.h"
#include "support/DeviceSuite.h"

namespace {

using namespace std::chrono_literals;
using taskpanel_test::BarWindowStandIn;
using taskpanel_test::Drain;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

// SetUp() boots nothing: it only checks the inherited device, which the static Start() can use
// because it is a static member of the base. The tests therefore close what they open and wake
// what they put to sleep.
class Actions : public testing_device::DeviceSuite {
 protected:
  void SetUp() override { ASSERT_TRUE(device->ok()) << "the device shell did not boot"; }

  // The caller owns the process object and has to check the result for null. Tests whose action
  // works on the foreground window also assert that this window is in front before they run it.
  static HWND Start(DeviceProcess& process, const std::wstring& name, const std::wstring& args = L"") {
    return device->StartSampleWindow(process, name, args, true);
  }

};

TEST_F(Actions, TheBarsOwnActionsArePostedToTheBarWindow) {
  BarWindowStandIn bar;
  ASSERT_NE(bar.get(), nullptr);
  // An empty list means that the kind must post nothing: numbers that are no action of the bar,
  // and a file action that was given no file.
  struct Case {
    int kind;
    std::vector<UINT> posted;
  } cases[] = {
      {orlo::kActionStartMenu, {BARMSG_START_MENU}},
      {orlo::kActionTabbedPanel, {BARMSG_TABBED_PANEL}},
      {orlo::kActionTaskManager, {BARMSG_TASK_MANAGER}},
      {orlo::kActionCloseForeground, {BARMSG_CLOSE_FOREGROUND}},
      {0, {}},
      {10, {}},
      {99, {}},
      {101, {}},
      {-1, {}},
      {orlo::kActionRunFile, {}},  // without a file
  };
  size_t seen = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    orlo::RunAction(c.kind);
    Drain();
    std::vector<UINT> now(bar.received().begin() + static_cast<std::ptrdiff_t>(seen), bar.received().end());
    EXPECT_EQ(now, c.posted);
    seen = bar.received().size();
  }
}

TEST_F(Actions, WithoutABarWindowNothingIsPosted) {
  // A bar window left over from elsewhere would take the messages and make the test pass for the
  // wrong reason.
  ASSERT_EQ(FindWindowW(kBarWindowClass, nullptr), nullptr);
  orlo::RunAction(orlo::kActionStartMenu);
  orlo::RunAction(orlo::kActionTaskManager);
  BarWindowStandIn bar;
  Drain();
  EXPECT_TRUE(bar.received().empty());
}

TEST_F(Actions, TodayBringsTheTodayScreenForward) {
  DeviceProcess notes;
  HWND window = Start(notes, L"notes");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(GetForegroundWindow(), window);
  orlo::RunAction(orlo::kActionToday);
  // The switch involves windows of other processes, so it is polled for instead of being checked
  // once right after the action.
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == device->today(); }, 3s));
  // Bringing the Today screen forward must not end the program that was in front.
  EXPECT_TRUE(notes.running());
}

TEST_F(Actions, RunFileStartsTheProgramItNames) {
  orlo::RunAction(orlo::kActionRunFile, std::wstring(L"C:\\Program Files\\Samples\\calculator.exe"));
  HWND window = nullptr;
  // The window is looked up by class and title, since RunAction() hands back no process to ask. It
  // must also be visible: a window that exists but is still hidden does not count as started.
  EXPECT_TRUE(WaitUntil(
      [&] {
        window = FindWindowW(L"OrloSampleApp", L"Calculator");
        return window && IsWindowVisible(window);
      },
      10s))
      << "the program shows itself\n" << testing_device::DescribeWindows();
  // No DeviceProcess owns this program, so the test closes it itself and waits until the window is
  // gone; otherwise it would stay open on the device.
  if (window) PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([] { return !FindWindowW(L"OrloSampleApp", L"Calculator"); }, 5s));

  // An empty file name runs nothing (a file that cannot be found is the
  // shell's to report, with its own message box).
  orlo::RunAction(orlo::kActionRunFile, std::wstring());
  // #32770 is the window class of system dialogs, message boxes included. The expected result is
  // false, so a passing run waits the full second.
  EXPECT_FALSE(WaitUntil([] { return FindWindowW(L"#32770", nullptr) != nullptr; }, 1s));
}

TEST_F(Actions, TheTaskbarsCloseButtonActsOnTheForegroundWindow) {
  // A window with an OK button gets its OK command: the reminder ends.
  DeviceProcess reminder;
  HWND dialog = Start(reminder, L"reminder", L"--dialog --ok");
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(GetForegroundWindow(), dialog);
  orlo::RunAction(orlo::kActionTaskbarClose);
  EXPECT_TRUE(reminder.WaitForExit());

  // Any other window is pushed back: it stays, no longer in front.
  DeviceProcess notes;
  HWND window = Start(notes, L"notes");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(GetForegroundWindow(), window);
  orlo::RunAction(orlo::kActionTaskbarClose);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() != window; }, 3s)) << testing_device::DescribeWindows();
  EXPECT_TRUE(notes.running());
  // Pushed back means behind other windows, not hidden, so the window must still count as visible.
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(Actions, TheSystemStartMenuOpensFromTheTaskbarsCorner) {
  // #32768 is the system's window class for menus. A menu window that exists but is not visible
  // counts as no menu.
  auto openMenu = [] {
    HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu) ? menu : nullptr;
  };
  ASSERT_EQ(openMenu(), nullptr);
  orlo::RunAction(orlo::kActionSystemStartMenu);
  HWND menu = nullptr;
  // The assignment inside the condition keeps the handle of the menu that was found, for closing
  // it below.
  EXPECT_TRUE(WaitUntil([&] { return (menu = openMenu()) != nullptr; }, 5s)) << testing_device::DescribeWindows();
  if (menu) {
    // Escape dismisses the menu, and the wait makes sure that it is not left open on the device.
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(WaitUntil([&] { return openMenu() == nullptr; }, 5s));
  }
}

TEST_F(Actions, SuspendAndPowerOffPutTheDeviceToSleep) {
  // Asleep takes both signs together: the value in the registry is 1 and the sleep screen is
  // visible. Either one alone does not count.
  auto sleeping = [] {
    auto value = platform::RegReadDword(HKEY_LOCAL_MACHINE, platform::state::kDevicePower, platform::state::kSleeping);
    HWND screen = FindWindowW(platform::state::kSleepScreenClass, nullptr);
    return value == 1u && screen && IsWindowVisible(screen);
  };
  for (int kind : {orlo::kActionSuspend, orlo::kActionPowerOff}) {
    SCOPED_TRACE(kind);
    // The device has to be awake here, or the sleep seen below could not be put down to this
    // action.
    ASSERT_FALSE(sleeping());
    orlo::RunAction(kind);
    EXPECT_TRUE(WaitUntil(sleeping, 5s));
    // Wakes the device again before the next kind is tried. The wait after it is what lets the
    // assertion at the top of the next round hold.
    platform::RequestPowerState(nullptr, platform::kPowerStateOn, 0);
    EXPECT_TRUE(WaitUntil([&] { return !sleeping(); }, 5s));
  }
}

}  // namespace
