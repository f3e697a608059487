// The system taskbar's close button with orlo running on the device: posted
// taps on the device's taskbar reach orlo's procedure through the relay.
// By the CloseButton setting a tap closes the foreground program, or leaves
// it to the taskbar's own "X", which pushes it back. Holds are made with the
// device's stylus (devctl, through the input system): posted messages on
// another process's window cannot make one, as the shell's taskbar takes
// them from its own queue while the relay waits.
#include <gtest/gtest.h>

#include "common/BarMessages.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "platform/DeviceState.h"
#include "platform/PostMessageAnywhere.h"
#include "support/DeviceHarness.h"
#include "support/OrloSettings.h"
#include "state/Devctl.h"

namespace {

using namespace std::chrono_literals;
using testing_device::kOrloProgram;
using testing_device::kOrloSettingsFile;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;


// The built-in settings of this screen with the close button's mode, as
// orlocfg writes them.
void WriteCloseButton(int mode) {
  ASSERT_TRUE(testing_device::SaveBuiltInSettings([&](common::Settings& settings) { settings.SetCloseButton(mode); }));
}

// The relay through which orlo's process has the taskbar subclassed.
bool TaskbarHookedBy(DWORD process) {
  for (HWND relay = FindWindowExW(HWND_MESSAGE, nullptr, L"OrloSubclassRelay", nullptr); relay;
       relay = FindWindowExW(HWND_MESSAGE, relay, L"OrloSubclassRelay", nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(relay, &owner);
    if (owner == process) return true;
  }
  return false;
}

class CloseButtonWithOrlo : public ::testing::Test {
 protected:
  void SetUp() override {
    common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
  }

  void TearDown() override { StopOrlo(); }

  void StopOrlo() {
    if (HWND bar = FindWindowW(kBarWindowClass, nullptr)) PostMessageW(bar, WM_CLOSE, 0, 0);
    if (orlo.handle()) {
      EXPECT_TRUE(orlo.WaitForExit());
    }
    DeleteFileW(kOrloSettingsFile);
  }

  // orlo started with the mode and holding the taskbar.
  void StartOrlo(int mode) {
    WriteCloseButton(mode);
    orlo = DeviceProcess::Start(kOrloProgram);
    ASSERT_TRUE(WaitUntil([&] { return FindWindowW(kBarWindowClass, nullptr) != nullptr; })) << "no bar";
    ASSERT_TRUE(WaitUntil([&] { return TaskbarHookedBy(orlo.id()); })) << "the taskbar was not subclassed";
  }

  HWND NotesInFront(DeviceProcess& notes) {
    HWND window = device->StartSampleWindow(notes, L"notes", L"", true);
    EXPECT_EQ(GetForegroundWindow(), window) << testing_device::DescribeWindows();
    return window;
  }

  POINT CloseButton() const {
    RECT client{};
    GetClientRect(device->taskbar(), &client);
    return {client.right - client.bottom / 2, client.bottom / 2};
  }
  POINT JustLeftOfIt() const {
    RECT client{};
    GetClientRect(device->taskbar(), &client);
    return {client.right - client.bottom - 1, client.bottom / 2};
  }

  void Tap(POINT at) { BootedDevice::Tap(device->taskbar(), at); }

  // The taskbar's own "X": the program is pushed back and keeps running.
  void ExpectPushedBack(DeviceProcess& notes, HWND window) {
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() != window; }, 5s)) << testing_device::DescribeWindows();
    EXPECT_FALSE(notes.WaitForExit(500ms)) << "the program was closed";
    EXPECT_TRUE(orlo.running());
  }

  std::unique_ptr<BootedDevice> device;
  DeviceProcess orlo;
};

TEST_F(CloseButtonWithOrlo, ModeZeroAndUnknownModesLeaveTheTapToTheTaskbar) {
  for (int mode : {0, 9}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    StartOrlo(mode);
    DeviceProcess notes;
    HWND window = NotesInFront(notes);
    ASSERT_NE(window, nullptr);
    Tap(CloseButton());
    ExpectPushedBack(notes, window);
    StopOrlo();
  }
}

TEST_F(CloseButtonWithOrlo, ModeOneLeavesAPlainTapToTheTaskbar) {
  StartOrlo(1);
  DeviceProcess notes;
  HWND window = NotesInFront(notes);
  ASSERT_NE(window, nullptr);
  Tap(CloseButton());
  ExpectPushedBack(notes, window);
}

TEST_F(CloseButtonWithOrlo, ModeTwoClosesTheForegroundProgramOnATap) {
  StartOrlo(2);
  DeviceProcess behind, notes;
  HWND tasks = device->StartSampleWindow(behind, L"tasks", L"", true);
  HWND window = NotesInFront(notes);
  ASSERT_TRUE(tasks && window);
  Tap(CloseButton());
  EXPECT_TRUE(notes.WaitForExit(5s)) << "the foreground program was not closed";
  // Only the foreground program is closed.
  EXPECT_FALSE(behind.WaitForExit(500ms));
  EXPECT_TRUE(orlo.running());
}

TEST_F(CloseButtonWithOrlo, ModeTwoLeavesATapJustLeftOfTheButtonAlone) {
  StartOrlo(2);
  DeviceProcess notes;
  HWND window = NotesInFront(notes);
  ASSERT_NE(window, nullptr);
  Tap(JustLeftOfIt());
  EXPECT_FALSE(notes.WaitForExit(1s)) << "a tap on the clock closed the program";
  EXPECT_EQ(GetForegroundWindow(), window);
}

// The mode is read at every tap: a reload to 0 gives the tap back to the
// taskbar without restarting orlo.
TEST_F(CloseButtonWithOrlo, TheModeIsReadAtEveryTap) {
  StartOrlo(2);
  WriteCloseButton(0);
  ASSERT_TRUE(platform::PostMessageAnywhere(FindWindowW(kBarWindowClass, nullptr), WM_SETTINGCHANGE, RELOAD_SETTINGS, 0));
  testing_device::Settle(FindWindowW(kBarWindowClass, nullptr));
  DeviceProcess notes;
  HWND window = NotesInFront(notes);
  ASSERT_NE(window, nullptr);
  Tap(CloseButton());
  ExpectPushedBack(notes, window);
}

// Through the device's stylus, a hold on the close button closes the
// foreground program in mode 1, and is left to the taskbar in mode 2; a tap
// in mode 1 pushes it back.
TEST_F(CloseButtonWithOrlo, TheStylusHeldOnTheButtonFollowsTheMode) {
  struct Case {
    int mode;
    DWORD holdMs;
    bool closes;
  } cases[] = {{1, 1200, true}, {2, 1200, false}, {1, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", pressed " << c.holdMs << " ms");
    StartOrlo(c.mode);
    DeviceProcess notes;
    HWND window = NotesInFront(notes);
    ASSERT_NE(window, nullptr);
    POINT at = CloseButton();
    ClientToScreen(device->taskbar(), &at);
    const std::wstring point = std::to_wstring(at.x) + L" " + std::to_wstring(at.y);
    auto r = testing_device::RunDevctl(c.holdMs ? L"hold " + point + L" " + std::to_wstring(c.holdMs) : L"tap " + point);
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    if (c.closes) {
      EXPECT_TRUE(notes.WaitForExit(5s)) << "the foreground program was not closed";
      EXPECT_TRUE(orlo.running());
    } else {
      ExpectPushedBack(notes, window);
    }
    StopOrlo();
  }
}

// A shell that takes no messages when orlo starts (one still busy booting)
// counts as hung and refuses the hook: orlo asks again, and once the shell
// answers its close button closes the foreground program.
TEST_F(CloseButtonWithOrlo, AShellBusyWhenOrloStartsIsHookedOnceItAnswersAgain) {
  DeviceProcess notes;
  HWND window = NotesInFront(notes);
  ASSERT_NE(window, nullptr);
  WriteCloseButton(2);
  HWND control = FindWindowW(platform::state::kDeviceControlClass, nullptr);
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(PostMessageW(control, platform::state::kMsgStall, 12000, 0));
  // Wine takes a program for hung once it has left its queue alone for 5 s.
  Sleep(6000);
  orlo = DeviceProcess::Start(kOrloProgram);
  ASSERT_TRUE(WaitUntil([&] { return FindWindowW(kBarWindowClass, nullptr) != nullptr; })) << "no bar";
  ASSERT_TRUE(WaitUntil(
      [&] {
        DWORD_PTR answer = 0;
        return SendMessageTimeoutW(device->taskbar(), WM_NULL, 0, 0, SMTO_NORMAL, 1000, &answer) != 0;
      },
      20s))
      << "the shell did not come back";
  ASSERT_TRUE(WaitUntil([&] { return TaskbarHookedBy(orlo.id()); }, 10s)) << "the taskbar was never subclassed";
  ASSERT_EQ(GetForegroundWindow(), window) << testing_device::DescribeWindows();
  Tap(CloseButton());
  EXPECT_TRUE(notes.WaitForExit(5s)) << "the close button did not reach orlo";
}

}  // namespace
