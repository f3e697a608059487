// The device's state services on a booted device: the power status and the
// battery state value, the message and phone state values, the LED driver,
// suspend and wake, soft reset and rotation, driven through devctl running
// as a process of its own.
#include <gtest/gtest.h>
#include <objbase.h>

#include <memory>
#include <string>

#include "platform/DeviceScreen.h"
#include "platform/DeviceState.h"
#include "platform/DisplayOrientation.h"
#include "platform/NotificationLed.h"
#include "platform/PowerRequests.h"
#include "platform/PowerStatus.h"
#include "platform/Registry.h"
#include "platform/Shortcut.h"
#include "platform/SpecialFolders.h"
#include "state/Devctl.h"
#include "state/RecorderWindow.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using namespace platform::state;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::RecorderWindow;
using testing_device::RunDevctl;
using testing_device::WaitUntil;

// An empty optional equals no number, so comparing the result with an expected count also fails
// when the value is missing.
std::optional<DWORD> Dword(HKEY root, const wchar_t* key, const wchar_t* value) {
  return platform::RegReadDword(root, key, value);
}

// A packed battery value uses only the low 24 bits, so the fallback 0xDEADBEEF can never be
// mistaken for one.
DWORD Main() { return Dword(HKEY_LOCAL_MACHINE, kBattery, kBatteryMain).value_or(0xDEADBEEF); }

// Runs a command that must succeed. A failed ASSERT leaves only this helper, and the calling test
// goes on to its next line.
void Devctl(const std::wstring& args) {
  auto r = RunDevctl(args);
  ASSERT_TRUE(r.started) << "devctl did not start";
  ASSERT_EQ(r.exitCode, 0u) << "devctl " << std::string(args.begin(), args.end()) << ": " << r.err;
}

class DeviceState : public ::testing::Test {
 protected:
  void SetUp() override {
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok()) << "the device shell did not boot";
    // The shell makes its control window after the windows the harness
    // waits for.
    ASSERT_TRUE(WaitUntil([&] { return (control = FindWindowW(kDeviceControlClass, nullptr)) != nullptr; }))
        << "the device shell has no control window";
  }

  std::unique_ptr<BootedDevice> device;
  HWND control = nullptr;
};

TEST_F(DeviceState, BootGivesEveryStateValueAFirstValue) {
  platform::PowerStatus s;
  ASSERT_TRUE(platform::QueryPowerStatus(&s, true));
  // The registry value must agree with the power status right after boot, before any command has
  // set either. The values below only have to exist, whatever they hold.
  EXPECT_EQ(Main(), platform::BatteryMainValue(s));
  EXPECT_TRUE(Dword(HKEY_CURRENT_USER, kSmsUnread, kUnreadCount).has_value());
  EXPECT_TRUE(Dword(HKEY_CURRENT_USER, kEmailUnread, kUnreadCount).has_value());
  EXPECT_TRUE(Dword(HKEY_LOCAL_MACHINE, kPhone, kPhoneStatus).has_value());
  EXPECT_TRUE(Dword(HKEY_LOCAL_MACHINE, kDeviceLed, kLedCount).has_value());
}

// One command and the whole power status expected after it, including the parts the command does
// not name.
struct BatteryCase {
  const wchar_t* args;
  BYTE ac, flag, percent;
};

TEST_F(DeviceState, DevctlBatteryIsWhatThePowerStatusAndMainReport) {
  // The rows build on each other, so their order matters. "ac on" keeps the charge 42 and flag 8
  // of the row before, and "battery 0" without a flag keeps flag 255. The first row expects AC off
  // without setting it, which is the state after boot.
  const BatteryCase cases[] = {
      {L"battery 42 8", 0, 8, 42},          {L"ac on", 1, 8, 42},     {L"battery 100 1", 1, 1, 100},
      {L"ac off", 0, 1, 100},               {L"battery 5 0x04", 0, 4, 5}, {L"battery unknown 255", 0, 255, 255},
      {L"ac unknown", 255, 255, 255},       {L"battery 0", 255, 255, 0},
  };
  for (const BatteryCase& c : cases) {
    SCOPED_TRACE(std::string(c.args, c.args + wcslen(c.args)));
    Devctl(c.args);
    platform::PowerStatus s;
    ASSERT_TRUE(platform::QueryPowerStatus(&s, true));
    EXPECT_EQ(s.ACLineStatus, c.ac);
    EXPECT_EQ(s.BatteryFlag, c.flag);
    EXPECT_EQ(s.BatteryLifePercent, c.percent);
    // Only 1 counts as being on AC; the unknown state 255 does not.
    EXPECT_EQ(platform::IsOnAc(), c.ac == 1);
    // The charge sits in bits 16 to 23, the AC state in bits 8 to 15 and the battery flag in the
    // low byte. The first row, 42 percent with AC 0 and flag 8, gives 0x002A0008.
    EXPECT_EQ(Main(), (DWORD(c.percent) << 16) | (DWORD(c.ac) << 8) | c.flag);
  }
}

// What a watch with each mask of "Main" sees: a charge change touches only
// the high word, a charging change only the low one; and the key reports
// the write to a registry watch.
TEST_F(DeviceState, MainChangesInTheHalfTheWatchesSelect) {
  // These two commands fix the start at 0x00320001, so that each step below changes one half only:
  // 0x00310001, then 0x00310008, then 0x00310108.
  Devctl(L"battery 50 1");
  Devctl(L"ac off");
  platform::UniqueKey key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kBattery, 0, KEY_NOTIFY | KEY_QUERY_VALUE, key.put()), ERROR_SUCCESS);
  struct Step {
    const wchar_t* args;
    DWORD changedMask;
  } steps[] = {{L"battery 49 1", kMainPercentMask}, {L"battery 49 8", kMainChargingMask},
               {L"ac on", kMainChargingMask}};
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.args, step.args + wcslen(step.args)));
    platform::UniqueHandle changed(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    // A registry notification fires once, so it is armed again for each step with a fresh event.
    // It must be armed before the command runs, or the write could be missed.
    ASSERT_EQ(RegNotifyChangeKeyValue(key.get(), FALSE, REG_NOTIFY_CHANGE_LAST_SET, changed.get(), TRUE),
              ERROR_SUCCESS);
    DWORD before = Main();
    Devctl(step.args);
    EXPECT_EQ(WaitForSingleObject(changed.get(), 10000), WAIT_OBJECT_0) << "no change notification";
    // The exclusive or leaves just the bits that changed. Some must lie inside the step's mask and
    // none outside it.
    DWORD diff = before ^ Main();
    EXPECT_NE(diff & step.changedMask, 0u);
    EXPECT_EQ(diff & ~step.changedMask, 0u) << std::hex << before << " -> " << Main();
  }
}

TEST_F(DeviceState, DevctlSetsUnreadCountsAndOnlyTheMissedCallBit) {
  Devctl(L"sms 3");
  // Counts may be written in hexadecimal too: 0x10 is 16.
  Devctl(L"email 0x10");
  EXPECT_EQ(Dword(HKEY_CURRENT_USER, kSmsUnread, kUnreadCount), 3u);
  EXPECT_EQ(Dword(HKEY_CURRENT_USER, kEmailUnread, kUnreadCount), 16u);
  Devctl(L"sms 0");
  EXPECT_EQ(Dword(HKEY_CURRENT_USER, kSmsUnread, kUnreadCount), 0u);

  // The start value has other bits set, to show that they survive. The missed call bit is 0x800,
  // so 0x10001 becomes 0x10801.
  ASSERT_TRUE(platform::RegWriteDword(HKEY_LOCAL_MACHINE, kPhone, kPhoneStatus, 0x10001));
  Devctl(L"missed on");
  EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kPhone, kPhoneStatus), 0x10801u) << "the other bits stay";
  // Repeating the command must change nothing, which tells setting the bit from toggling it.
  Devctl(L"missed on");
  EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kPhone, kPhoneStatus), 0x10801u);
  Devctl(L"missed off");
  EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kPhone, kPhoneStatus), 0x10001u);
}

// The probe the settings run for their vibration device: the second entry
// whose cycle adjustment is -1.
int ProbeVibrator() {
  platform::LedCountInfo count;
  // Returns -2 when the driver gives no count at all, apart from the -1 for a list without a
  // second vibrator.
  if (!platform::GetLedDeviceInfo(platform::kLedCountInfoId, &count)) return -2;
  int seen = 0;
  for (UINT i = 0; i < count.cLeds; ++i) {
    platform::LedSupportsInfo info;
    info.LedNum = i;
    // The counter goes up only for an entry that could be read and has the adjustment -1, because
    // the conditions are tested from left to right. With entries 5, 5, -1, 5, -1, -1 it reaches 2
    // at index 4, which is returned.
    if (platform::GetLedDeviceInfo(platform::kLedSupportsInfoId, &info) && info.lCycleAdjust == -1 && ++seen == 2)
      return static_cast<int>(i);
  }
  return -1;
}

TEST_F(DeviceState, LedProbeFindsTheSecondVibratorAndAVibrationIsRecorded) {
  const int vibrator = ProbeVibrator();
  ASSERT_GE(vibrator, 0) << "the device has two vibrators by default";
  platform::LedSupportsInfo first{};
  first.LedNum = 0;
  ASSERT_TRUE(platform::GetLedDeviceInfo(platform::kLedSupportsInfoId, &first));
  EXPECT_NE(first.lCycleAdjust, -1) << "entry 0 is a blinking LED, so the probe must skip it";

  // The count may already be above zero, so only its growth is checked.
  const DWORD before = platform::LedOnCount(vibrator);
  platform::LedSettingsInfo on{};
  on.LedNum = vibrator;
  on.OffOnBlink = 1;
  ASSERT_TRUE(platform::SetLedDevice(platform::kLedSettingsInfoId, &on));
  platform::LedSettingsInfo now{};
  now.LedNum = vibrator;
  ASSERT_TRUE(platform::GetLedDeviceInfo(platform::kLedSettingsInfoId, &now));
  EXPECT_EQ(now.OffOnBlink, 1);
  // OffOnBlink stays zero from the initialisation, and zero switches the entry off.
  platform::LedSettingsInfo off{};
  off.LedNum = vibrator;
  ASSERT_TRUE(platform::SetLedDevice(platform::kLedSettingsInfoId, &off));
  // Checked after the switching off, so it also shows that only switching on is counted.
  EXPECT_EQ(platform::LedOnCount(vibrator), before + 1) << "one pulse, one count";
  ASSERT_TRUE(platform::GetLedDeviceInfo(platform::kLedSettingsInfoId, &now));
  EXPECT_EQ(now.OffOnBlink, 0);
  // devctl is a process of its own, so finding the new count in its output shows that the count is
  // shared between processes.
  auto r = RunDevctl(L"leds");
  EXPECT_NE(r.out.find("switched on " + std::to_string(before + 1)), std::string::npos) << r.out;

  // Three calls that must be refused: an entry number beyond the list, an unknown OffOnBlink value
  // for a valid entry, and an information id that can be read but not set.
  platform::LedSettingsInfo bad{};
  bad.LedNum = 99;
  bad.OffOnBlink = 1;
  EXPECT_FALSE(platform::SetLedDevice(platform::kLedSettingsInfoId, &bad));
  bad.LedNum = vibrator;
  bad.OffOnBlink = 7;
  EXPECT_FALSE(platform::SetLedDevice(platform::kLedSettingsInfoId, &bad));
  EXPECT_FALSE(platform::SetLedDevice(platform::kLedSupportsInfoId, &on));
}

TEST_F(DeviceState, ProbeFollowsTheDeviceSetting) {
  // The tests below replace the device's LED list, so it is kept here and stored again at the end.
  const std::vector<LONG> saved = platform::LedEntries();
  struct Case {
    std::vector<LONG> entries;
    // Index of the second -1, or -1 when the list has fewer than two of them, as the single entry
    // and the empty list do.
    int expected;
  } cases[] = {{{-1, -1}, 1}, {{-1}, -1}, {{5, 5, -1, 5, -1, -1}, 4}, {{}, -1}};
  for (const Case& c : cases) {
    ASSERT_TRUE(platform::StoreLedEntries(c.entries));
    EXPECT_EQ(ProbeVibrator(), c.expected) << c.entries.size() << " entries";
  }
  ASSERT_TRUE(platform::StoreLedEntries(saved));
}

// Gives null both when the window does not exist and when it is hidden, so waiting for null
// accepts either way of waking.
HWND VisibleSleepScreen() {
  HWND w = FindWindowW(kSleepScreenClass, nullptr);
  return w && IsWindowVisible(w) ? w : nullptr;
}

TEST_F(DeviceState, SuspendAndPowerOffDarkenTheScreenUntilATap) {
  for (const wchar_t* command : {L"suspend", L"off"}) {
    SCOPED_TRACE(std::string(command, command + wcslen(command)));
    Devctl(command);
    HWND sleep = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (sleep = VisibleSleepScreen()) != nullptr; }))
        << testing_device::DescribeWindows();
    RECT r{};
    GetWindowRect(sleep, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_TRUE(GetWindowLongW(sleep, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // The point lies 2 pixels in from the top right corner, where the taskbar would be hit if it
    // were above the sleep screen.
    EXPECT_EQ(WindowFromPoint({r.right - 2, 2}), sleep) << "it covers the taskbar too";
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kDevicePower, kSleeping), 1u);

    // The sleep screen covers everything, so this tap lands on it and not on the window below.
    Devctl(L"tap 20 20");
    EXPECT_TRUE(WaitUntil([&] { return VisibleSleepScreen() == nullptr; })) << "a tap wakes the device";
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kDevicePower, kSleeping), 0u);
    EXPECT_TRUE(IsWindowVisible(device->taskbar()));
  }
}

TEST_F(DeviceState, PowerRequestsOfTheProgramsReachTheDevice) {
  using namespace platform;
  // A request names the state by flags with a null name, as here, or by name with zero flags, as
  // in the "on" request below.
  EXPECT_EQ(RequestPowerState(nullptr, kPowerStateSuspend, kPowerForce), DWORD(ERROR_SUCCESS));
  ASSERT_TRUE(WaitUntil([] { return VisibleSleepScreen() != nullptr; }));
  EXPECT_EQ(RequestPowerState(L"on", 0, 0), DWORD(ERROR_SUCCESS));
  EXPECT_TRUE(WaitUntil([] { return VisibleSleepScreen() == nullptr; }));
  EXPECT_EQ(RequestPowerState(nullptr, kPowerStateOff, kPowerForce), DWORD(ERROR_SUCCESS));
  ASSERT_TRUE(WaitUntil([] { return VisibleSleepScreen() != nullptr; }));
  Devctl(L"wake");
  EXPECT_TRUE(WaitUntil([] { return VisibleSleepScreen() == nullptr; }));

  // A flag value or a state name the device does not know is refused with an error code.
  EXPECT_EQ(RequestPowerState(nullptr, 0x4, 0), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(RequestPowerState(L"hibernate", 0, 0), DWORD(ERROR_INVALID_PARAMETER));
  // Starts at a value other than zero, so the check below shows that the failing call itself wrote
  // the 0.
  DWORD returned = 7;
  EXPECT_FALSE(KernelControl(0x01010000, nullptr, 0, nullptr, 0, &returned));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_SUPPORTED));
  EXPECT_EQ(returned, 0u);
}

TEST_F(DeviceState, SoftResetEndsTheDeviceProgramsAndRunsTheStartupFolder) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  std::wstring startup = platform::SpecialFolderPath(platform::kFolderStartup, true);
  ASSERT_FALSE(startup.empty());
  ASSERT_TRUE(platform::CreateShortcut(startup, L"Tasks.lnk", L"C:\\Program Files\\Samples\\tasks.exe"));
  DeviceProcess notes = device->StartSample(L"notes");
  ASSERT_NE(notes.WaitForWindow(), nullptr);
  // This window belongs to the test's process, which the reset must leave alone while it ends the
  // device's programs.
  RecorderWindow mine(WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, {0, 100, 50, 150});
  // A missing counter is taken as 0, so the first reset must bring it to 1.
  const DWORD resets = Dword(HKEY_LOCAL_MACHINE, kDevicePower, kResets).value_or(0);
  // Taken before the reset. If the shell had been restarted, this handle would no longer name a
  // window.
  HWND taskbar = device->taskbar();

  DWORD returned = 1;
  ASSERT_TRUE(platform::KernelControl(platform::kIoctlHalReboot, nullptr, 0, nullptr, 0, &returned));
  EXPECT_TRUE(notes.WaitForExit(15s)) << "the reset ends the device's programs";
  HWND tasks = nullptr;
  // This Tasks window comes from the shortcut made above, so seeing it shows that the Startup
  // folder was run.
  EXPECT_TRUE(WaitUntil([&] { return (tasks = FindWindowW(L"OrloSampleApp", L"Tasks")) != nullptr; }, 20s))
      << "the Startup folder runs again\n" << testing_device::DescribeWindows();
  EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kDevicePower, kResets), resets + 1);
  EXPECT_TRUE(IsWindow(mine.window())) << "the test is no program of the device";
  EXPECT_TRUE(IsWindow(taskbar)) << "the shell keeps running through a reset";
  EXPECT_TRUE(IsWindowVisible(device->today()));

  // Without this the shortcut would stay in the Startup folder. The program it started has no
  // DeviceProcess here, so it is asked to close by message.
  DeleteFileW((startup + L"\\Tasks.lnk").c_str());
  if (tasks) PostMessageW(tasks, WM_CLOSE, 0, 0);
  CoUninitialize();
}

class Rotation : public DeviceState {
 protected:
  // Runs even after a failed assertion and before the fixture's device is destroyed, so a test
  // that stops halfway does not leave the screen turned.
  void TearDown() override { platform::SetOrientation(platform::kOrientation0); }
};

TEST_F(Rotation, TurnsTheScreenAndTheShellFollows) {
  const auto profile = testing_device::CurrentProfile();
  const int bar = platform::SystemTaskbarHeight();
  // A window that fills the area below the taskbar, as a program does.
  RecorderWindow window(WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, {0, bar, profile.width, profile.height});
  ASSERT_NE(window.window(), nullptr);
  // A hidden captioned window, as a program's never-shown message window.
  RecorderWindow hidden(WS_CAPTION, 0, {10, 10, 110, 110});
  ASSERT_NE(hidden.window(), nullptr);
  // Kept to show after each quarter turn that the hidden window has not moved.
  RECT hiddenRect{};
  GetWindowRect(hidden.window(), &hiddenRect);

  // The steps go round in quarter turns, so each one swaps the screen's sides. The flag turned
  // marks the angles at which width and height are exchanged against the profile: a 240 by 320
  // screen is 320 by 240 at 90 and 270 degrees.
  struct Step {
    const wchar_t* args;
    int degrees;
    bool turned;
  } steps[] = {{L"rotate 90", 90, true}, {L"rotate 180", 180, false}, {L"rotate 270", 270, true},
               {L"rotate 0", 0, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.args, step.args + wcslen(step.args)));
    const SIZE want = step.turned ? SIZE{profile.height, profile.width} : SIZE{profile.width, profile.height};
    // Messages recorded during the step before must not satisfy the waits of this one.
    window.Clear();
    hidden.Clear();
    Devctl(step.args);
    // A new process and this running one must agree on the size, so both are asked.
    SIZE seen = testing_device::ScreenOfNewProcess();
    EXPECT_EQ(seen.cx, want.cx);
    EXPECT_EQ(seen.cy, want.cy);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), want.cx);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), want.cy);
    auto r = RunDevctl(L"orientation");
    EXPECT_EQ(r.out, std::to_string(step.degrees) + "\n");

    EXPECT_TRUE(WaitUntil([&] { return window.Got(WM_DISPLAYCHANGE); })) << "Wine's display change message";
    EXPECT_TRUE(WaitUntil([&] {
      auto changes = window.Of(WM_SETTINGCHANGE);
      // Other setting changes may be broadcast too, so the last one received has to be the
      // device's own.
      return !changes.empty() && changes.back().wParam == platform::kSettingChangeReset;
    })) << "the device's setting change broadcast";
    // The shell lays out its windows in its own process, so their new places are waited for rather
    // than read once.
    EXPECT_TRUE(WaitUntil([&] {
      RECT t{};
      GetWindowRect(device->taskbar(), &t);
      return t.left == 0 && t.top == 0 && t.right == want.cx && t.bottom == bar;
    })) << "the taskbar spans the new width";
    EXPECT_TRUE(WaitUntil([&] {
      RECT t{};
      GetWindowRect(device->today(), &t);
      return t.left == 0 && t.top == bar && t.right == want.cx && t.bottom == want.cy;
    })) << "Today fills the new screen below the taskbar";
    EXPECT_TRUE(WaitUntil([&] {
      RECT t{};
      GetWindowRect(device->sipButton(), &t);
      return t.right == want.cx && t.bottom == want.cy;
    })) << "the input button stays at the bottom right";
    EXPECT_TRUE(WaitUntil([&] {
      RECT c{};
      GetClientRect(window.window(), &c);
      return c.right == want.cx && c.bottom == want.cy - bar;
    })) << "a window that filled the screen below the taskbar still does";
    if (step.turned) {
      EXPECT_TRUE(window.Got(WM_SIZE));
      EXPECT_TRUE(WaitUntil([&] {
        auto sizes = hidden.Of(WM_SIZE);
        // WM_SIZE carries the client width in the low word and the height in the high word. The
        // height is the screen's less the taskbar's.
        return !sizes.empty() && LOWORD(sizes.back().lParam) == want.cx && HIWORD(sizes.back().lParam) == want.cy - bar;
      })) << "a hidden captioned window is told the new work area";
      RECT r{};
      GetWindowRect(hidden.window(), &r);
      EXPECT_TRUE(EqualRect(&r, &hiddenRect)) << "but not moved";
    }
  }
}

TEST_F(Rotation, DisplaySettingsCallWithTheDeviceRecord) {
  using namespace platform;
  const auto profile = testing_device::CurrentProfile();
  DEVMODEW mode{};
  mode.dmSize = 192;  // the device's record is shorter than this one
  mode.dmFields = kFieldDisplayOrientation;
  // With kChangeTest the call changes nothing and writes the current orientation into the record.
  ASSERT_EQ(ChangeDisplayMode(nullptr, &mode, nullptr, kChangeTest, nullptr), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(mode.dmDisplayOrientation, kOrientation0);

  mode.dmDisplayOrientation = kOrientation270;
  ASSERT_EQ(ChangeDisplayMode(nullptr, &mode, nullptr, 0, nullptr), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), profile.height);
  // 99 is no orientation, so reading 270 afterwards shows that the test call filled the field in
  // and did not check it.
  mode.dmDisplayOrientation = 99;
  ASSERT_EQ(ChangeDisplayMode(nullptr, &mode, nullptr, kChangeTest, nullptr), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(mode.dmDisplayOrientation, kOrientation270);

  // Each row breaks one rule. 90 is an angle, not a code; 40 bytes end inside the device name,
  // before the fields are reached; and asking for a width along with the orientation is refused as
  // a bad mode, not a bad parameter.
  struct Bad {
    DWORD size, fields, code;
    LONG expected;
  } bad[] = {{192, kFieldDisplayOrientation, 3, DISP_CHANGE_BADPARAM},  // 3 is no orientation code here
             {192, kFieldDisplayOrientation, 90, DISP_CHANGE_BADPARAM},
             {40, kFieldDisplayOrientation, kOrientation0, DISP_CHANGE_BADPARAM},
             {192, kFieldDisplayOrientation | DM_PELSWIDTH, kOrientation0, DISP_CHANGE_BADMODE}};
  for (const Bad& b : bad) {
    DEVMODEW m{};
    m.dmSize = static_cast<WORD>(b.size);
    m.dmFields = b.fields;
    m.dmDisplayOrientation = b.code;
    EXPECT_EQ(ChangeDisplayMode(nullptr, &m, nullptr, 0, nullptr), b.expected) << b.size << " " << b.code;
  }
  EXPECT_EQ(ChangeDisplayMode(nullptr, nullptr, nullptr, 0, nullptr), DISP_CHANGE_BADPARAM);
  // The screen was left at 270 degrees above, so a refused call that still turned it would show
  // here.
  EXPECT_EQ(CurrentOrientation(), kOrientation270) << "a refused change leaves the screen";

  mode.dmDisplayOrientation = kOrientation0;
  ASSERT_EQ(ChangeDisplayMode(nullptr, &mode, nullptr, 0, nullptr), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), profile.width);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), profile.height);
}

}  // namespace
