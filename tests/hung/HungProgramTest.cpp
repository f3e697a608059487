// orlo on the device beside a program that hangs: a sample started with
// --hang, drawn once, whose thread then stops for good. Whatever orlo does to
// the hung program's window (holding its icon on the task panel, close all,
// the next task, the task refresh, closing the foreground, a reload) ends in
// bounded time, after which orlo carries out the next request; the hung
// program is left running, and the program beside it is still served. The
// companion launcher switches past it the same way when no bar runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "bar/commands/PanelCommands.h"
#include "common/BarMessages.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "hung/HungTesting.h"
#include "platform/DeviceState.h"
#include "platform/PostMessageAnywhere.h"
#include "platform/Registry.h"
#include "platform/TapAndHold.h"
#include "support/DeviceHarness.h"
#include "tasks/TaskTesting.h"

namespace {

using namespace std::chrono_literals;
using hung_test::Answers;
using testing_device::kOrloProgram;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::DescribeWindows;
using testing_device::WaitUntil;

constexpr wchar_t kProgramFolder[] = L"C:\\Program Files\\ZovoDad\\";
constexpr wchar_t kUtilities[] = L"C:\\Program Files\\ZovoDad\\utilities.exe";
constexpr DWORD kHoldTimeMs = 300;
// A press held this long is a hold however late orlo takes it up.
constexpr auto kHoldFor = 1500ms;
// How long a request, with the one posted after it, may take.
constexpr auto kBound = 10s;
// The hung program's exception that makes a hold push it back: shown
// everywhere, never closed.
constexpr wchar_t kHungNotClosable[] = L"\"notes.exe\",\"3\"";

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The next visible window below this one in the z-order.
HWND VisibleBelow(HWND window) {
  HWND below = GetWindow(window, GW_HWNDNEXT);
  while (below && !IsWindowVisible(below)) below = GetWindow(below, GW_HWNDNEXT);
  return below;
}

// Sent as the bar's own senders send it; true when orlo handled it within
// the bound.
bool SendToOrlo(HWND bar, UINT message) {
  DWORD_PTR result = 0;
  const UINT timeout = static_cast<UINT>(std::chrono::milliseconds(kBound).count());
  return SendMessageTimeoutW(bar, message, 0, 0, SMTO_NORMAL, timeout, &result) != 0;
}

class HungProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    common::SetProgramFolder(kProgramFolder);
    testing_device::SetHoldTime(kHoldTimeMs);
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
    hungWindow = hung_test::StartHungSample(*device, hung);
    ASSERT_NE(hungWindow, nullptr) << "the sample did not show or did not hang\n" << DescribeWindows();
  }

  void TearDown() override {
    DeleteFileW(tasks_test::IgnoreFilePath().c_str());
    testing_device::SetHoldTime(0);
    common::DestroySettings();
  }

  // orlo with these exceptions, answering, its task list holding the hung
  // program.
  void StartOrlo(const std::vector<std::wstring>& exceptions = {}) {
    tasks_test::WriteIgnoreFile(exceptions);
    orlo = DeviceProcess::Start(kOrloProgram);
    ASSERT_TRUE(WaitUntil([&] { return (bar = FindWindowW(kBarWindowClass, nullptr)) != nullptr; }));
    ASSERT_TRUE(Answers(bar, 5000));
    ASSERT_TRUE(SendToOrlo(bar, BARMSG_REFRESH_TASKS));
  }

  // A program that answers, in front, added to orlo's task list after the
  // hung one.
  HWND StartBeside(DeviceProcess& program) {
    HWND window = device->StartSampleWindow(program, L"calculator", L"", true);
    if (window && bar) {
      EXPECT_TRUE(SendToOrlo(bar, BARMSG_REFRESH_TASKS));
    }
    return window;
  }

  // Whether orlo has come back to its message loop: the Today screen, asked
  // for by a message posted now, comes forward within the bound, and a
  // message sent then is answered. A thread held up in a call on another
  // program's window still answers sent messages while it waits; only a
  // posted request shows that the call has ended.
  ::testing::AssertionResult OrloCarriesOn() const {
    if (GetForegroundWindow() == device->today() && !testing_device::BringForward(hungWindow))
      return ::testing::AssertionFailure() << "the Today screen could not be sent back\n" << DescribeWindows();
    const Clock::time_point posted = Clock::now();
    PostMessageW(bar, BARMSG_GO_TODAY, 0, 0);
    if (!WaitUntil([&] { return GetForegroundWindow() == device->today(); }, kBound))
      return ::testing::AssertionFailure() << "orlo did not carry out a request posted after it\n" << DescribeWindows();
    if (!Answers(bar, 5000)) return ::testing::AssertionFailure() << "orlo does not answer";
    std::printf("orlo carried out the next request after %.2f s\n", SecondsSince(posted));
    return ::testing::AssertionSuccess();
  }

  // Nothing ended the hung program, and it is hung still.
  ::testing::AssertionResult HungProgramStillThere() const {
    if (!hung.running()) return ::testing::AssertionFailure() << "the hung program was ended";
    if (!IsWindow(hungWindow) || !IsWindowVisible(hungWindow))
      return ::testing::AssertionFailure() << "the hung program's window went";
    if (Answers(hungWindow, 200)) return ::testing::AssertionFailure() << "the program answers again";
    return ::testing::AssertionSuccess();
  }

  // orlo's task panel: its item window over the taskbar at the zone the
  // settings give it.
  HWND FindPanel() const {
    common::DestroySettings();
    const RECT zone = common::GetSettings().barOptions->taskPanel.rect;
    HWND found = nullptr;
    WaitUntil([&] {
      for (HWND w : testing_device::TopLevelWindowsOf(orlo.id())) {
        if (testing_device::ClassOf(w) != L"OrloWinClass" || GetParent(w) != device->taskbar()) continue;
        RECT r{};
        GetWindowRect(w, &r);
        MapWindowPoints(nullptr, device->taskbar(), reinterpret_cast<POINT*>(&r), 2);
        if (EqualRect(&r, &zone) && IsWindowVisible(w)) found = w;
      }
      return found != nullptr;
    });
    return found;
  }

  // The panel's last task slot: the task area's right end, which the only
  // task's slot reaches, or the second of two.
  static POINT LastSlot(HWND panel) {
    RECT client{};
    GetClientRect(panel, &client);
    return {client.right - GetSystemMetrics(SM_CYSMICON) / 2, client.bottom / 2};
  }

  // A press on the panel held past the hold time, then lifted.
  static void Hold(HWND panel, POINT client) {
    PostMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    WaitUntil([] { return false; }, kHoldFor);
    PostMessageW(panel, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
  }

  std::unique_ptr<BootedDevice> device;
  DeviceProcess hung;
  HWND hungWindow = nullptr;
  DeviceProcess orlo;
  HWND bar = nullptr;
};

// Holding the hung program's icon: a program that may be closed is asked to
// close (a message it never reads), one that may not is pushed back.
struct HoldCase {
  const char* name;
  std::vector<std::wstring> exceptions;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class HoldingTheIcon : public HungProgram, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldingTheIcon, OfAHungProgramEndsAndTheProgramBesideItIsClosedByItsHoldStill) {
  StartOrlo(GetParam().exceptions);
  HWND panel = FindPanel();
  ASSERT_NE(panel, nullptr) << DescribeWindows();
  // Its slot is the whole task area: it is orlo's only task.
  const Clock::time_point start = Clock::now();
  Hold(panel, LastSlot(panel));
  ASSERT_TRUE(OrloCarriesOn());
  std::printf("the hold on the hung program's icon and the next request took %.2f s\n", SecondsSince(start));
  EXPECT_TRUE(HungProgramStillThere());

  DeviceProcess calculator;
  ASSERT_NE(StartBeside(calculator), nullptr);
  Hold(panel, LastSlot(panel));
  EXPECT_TRUE(calculator.WaitForExit(kBound)) << "the hold on the second icon did not close its program";
  EXPECT_TRUE(OrloCarriesOn());
  EXPECT_TRUE(HungProgramStillThere());
}

INSTANTIATE_TEST_SUITE_P(HungProgram, HoldingTheIcon,
                         ::testing::Values(HoldCase{"closable", {}}, HoldCase{"pushed_back", {kHungNotClosable}}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

TEST_F(HungProgram, CloseAllClosesTheProgramBesideItAndLeavesTheHungProgram) {
  StartOrlo();
  HWND panel = FindPanel();
  ASSERT_NE(panel, nullptr) << DescribeWindows();
  struct Case {
    const char* name;
    HWND target;
    UINT message;
    WPARAM wParam;
    bool hungInFront;  // close all others spares the foreground
  } cases[] = {
      {"the bar's close all", bar, BARMSG_CLOSE_ALL, 0, false},
      {"the panel's close all command", panel, WM_COMMAND, orlo::kCommandCloseAll, false},
      {"the panel's close all others command", panel, WM_COMMAND, orlo::kCommandCloseOthers, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceProcess calculator;
    HWND calculatorWindow = StartBeside(calculator);
    ASSERT_NE(calculatorWindow, nullptr);
    ASSERT_TRUE(testing_device::BringForward(c.hungInFront ? hungWindow : calculatorWindow));
    const Clock::time_point start = Clock::now();
    PostMessageW(c.target, c.message, c.wParam, 0);
    EXPECT_TRUE(calculator.WaitForExit(kBound)) << "the program beside the hung one stays";
    ASSERT_TRUE(OrloCarriesOn());
    std::printf("%s took %.2f s with the next request\n", c.name, SecondsSince(start));
    EXPECT_TRUE(HungProgramStillThere());
  }
}

TEST_F(HungProgram, NextTaskStepsOntoTheHungProgramAndOnToTheProgramAfterIt) {
  StartOrlo();
  DeviceProcess calculator;
  HWND calculatorWindow = StartBeside(calculator);
  ASSERT_NE(calculatorWindow, nullptr);
  // orlo's list: the hung program, then the calculator. From the Today
  // screen, which is no task, the next task is the first.
  ASSERT_TRUE(testing_device::BringForward(device->today()));
  PostMessageW(bar, BARMSG_NEXT_TASK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == hungWindow; }, kBound)) << DescribeWindows();
  PostMessageW(bar, BARMSG_NEXT_TASK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == calculatorWindow; }, kBound)) << DescribeWindows();
  EXPECT_TRUE(OrloCarriesOn());
  EXPECT_TRUE(HungProgramStillThere());
}

TEST_F(HungProgram, TheTaskRefreshClosingTheForegroundAndAReloadEnd) {
  StartOrlo();
  struct Case {
    const char* name;
    std::function<bool(HWND bar)> ask;  // true when the request was delivered
  } cases[] = {
      {"the task refresh", [](HWND bar) { return SendToOrlo(bar, BARMSG_REFRESH_TASKS); }},
      {"closing the hung program in front",
       [](HWND bar) { return PostMessageW(bar, BARMSG_CLOSE_FOREGROUND, 0, 0) != 0; }},
      {"a reload",
       [](HWND bar) { return platform::PostMessageAnywhere(bar, WM_SETTINGCHANGE, RELOAD_SETTINGS, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(testing_device::BringForward(hungWindow));
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(c.ask(bar)) << "orlo did not take the request";
    ASSERT_TRUE(OrloCarriesOn());
    std::printf("%s took %.2f s with the next request\n", c.name, SecondsSince(start));
    EXPECT_TRUE(HungProgramStillThere());
  }
}

TEST_F(HungProgram, UtilitiesWithoutABarSwitchesOntoTheHungProgramAndPastIt) {
  ASSERT_EQ(FindWindowW(kBarWindowClass, nullptr), nullptr);
  DeviceProcess calculator;
  HWND calculatorWindow = StartBeside(calculator);
  ASSERT_NE(calculatorWindow, nullptr);
  ASSERT_TRUE(testing_device::BringForward(calculatorWindow));
  ASSERT_EQ(VisibleBelow(calculatorWindow), hungWindow) << DescribeWindows();
  // From the calculator the next application below is the hung program;
  // from the hung program, whatever comes after it.
  DeviceProcess onto = DeviceProcess::Start(kUtilities);
  EXPECT_TRUE(onto.WaitForExit(kBound)) << "utilities did not end";
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == hungWindow; }, kBound)) << DescribeWindows();
  ASSERT_TRUE(testing_device::BringForward(hungWindow));
  DeviceProcess past = DeviceProcess::Start(kUtilities);
  EXPECT_TRUE(past.WaitForExit(kBound)) << "utilities did not end";
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() != hungWindow; }, kBound)) << DescribeWindows();
  EXPECT_TRUE(HungProgramStillThere());
}

}  // namespace
