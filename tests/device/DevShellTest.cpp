// The simulated device's shell, booted in the test's own prefix: the system
// taskbar, the Today screen, the close button, the platform's start menu and
// the shell's state values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/DeviceState.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

// Each test gets its own boot: SetUp clears what earlier boots left in the registry and then
// creates the device. Checks on windows and checks on registry values thus both start from a known
// state. The helpers below turn window geometry and registry reads into values the tests can
// compare.
class DevShell : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test starts from a device with no history; the shell keeps the
    // values across boots, as the real one does.
    RegDeleteTreeW(HKEY_CURRENT_USER, platform::state::kTaskSwitch);
    // Written as empty, not deleted, so a later read gives an empty string until the shell puts a
    // title there. Both this and the deletion come before the boot, because a shell already
    // running could write its values again in between.
    platform::RegWriteString(HKEY_CURRENT_USER, platform::state::kShellState, platform::state::kActiveApplication, L"");
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok()) << "the device shell did not boot";
  }

  static RECT WindowRectOf(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
  }

  // The close button is taken as a square at the right end of the bar, as wide as the bar is high.
  // For a client area of 240 by 26 the centre is (240 - 13, 13), that is (227, 13).
  POINT CloseButtonCentre() const {
    RECT client;
    GetClientRect(device->taskbar(), &client);
    return {client.right - client.bottom / 2, client.bottom / 2};
  }

  // Starts a sample and waits until it is the foreground window.
  HWND StartInFront(DeviceProcess& process, const std::wstring& name, const std::wstring& args = L"") {
    // The process object belongs to the caller, so it outlives this helper and the test can still
    // ask whether the program runs.
    process = device->StartSample(name, args);
    HWND window = process.WaitForWindow();
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a failure
    // the helper goes on and may return null.
    EXPECT_NE(window, nullptr) << "no window from sample " << std::string(name.begin(), name.end());
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }));
    testing_device::Settle(window);
    return window;
  }

  // A value that is absent reads as "<missing>" and one that is present but empty reads as "", so
  // a test can tell the two apart.
  static std::wstring ShellValue(const wchar_t* key, const wchar_t* value) {
    return platform::RegReadString(HKEY_CURRENT_USER, key, value, MAX_PATH).value_or(L"<missing>");
  }

  // The comparison ignores case. The size test comes first, since the subtraction would otherwise
  // point before the start of a text shorter than the tail.
  static bool EndsWith(const std::wstring& text, const std::wstring& tail) {
    return text.size() >= tail.size() && _wcsicmp(text.c_str() + text.size() - tail.size(), tail.c_str()) == 0;
  }

  std::unique_ptr<BootedDevice> device;
};

TEST_F(DevShell, ScreenIsTheDeviceProfile) {
  auto profile = testing_device::CurrentProfile();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), profile.width);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), profile.height);
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), profile.dpi);
  ReleaseDC(nullptr, screen);
}

TEST_F(DevShell, TaskbarSpansTheTopOfTheScreenAndStaysOnTop) {
  auto profile = testing_device::CurrentProfile();
  // The bar is 26 pixels high, and twice that on a profile of 192 dpi.
  const int height = profile.dpi == 192 ? 52 : 26;
  RECT r = WindowRectOf(device->taskbar());
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, profile.width);
  EXPECT_EQ(r.bottom, height);
  RECT client;
  GetClientRect(device->taskbar(), &client);
  EXPECT_EQ(client.bottom, height) << "the taskbar has no frame: its client area is the whole bar";
  EXPECT_TRUE(GetWindowLongW(device->taskbar(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(testing_device::WindowText(device->taskbar()), L"") << "found by class with no title";
}

TEST_F(DevShell, TodayFillsTheScreenBelowTheTaskbar) {
  auto profile = testing_device::CurrentProfile();
  RECT today = WindowRectOf(device->today());
  RECT bar = WindowRectOf(device->taskbar());
  EXPECT_EQ(today.left, 0);
  // Measured against the bar's real bottom edge and not a fixed number, so the check holds for
  // both bar heights.
  EXPECT_EQ(today.top, bar.bottom);
  EXPECT_EQ(today.right, profile.width);
  EXPECT_EQ(today.bottom, profile.height);
  EXPECT_EQ(device->ShownTitle(), L"Start");
}

TEST_F(DevShell, InputPanelButtonSitsAtTheBottomRight) {
  auto profile = testing_device::CurrentProfile();
  RECT sip = WindowRectOf(device->sipButton());
  EXPECT_EQ(sip.right, profile.width);
  EXPECT_EQ(sip.bottom, profile.height);
  EXPECT_GT(sip.right - sip.left, 0);
  EXPECT_TRUE(IsWindowVisible(device->sipButton()));
}

TEST_F(DevShell, TitleFollowsTheForegroundWindow) {
  DeviceProcess notes, tasks;
  HWND notesWindow = StartInFront(notes, L"notes");
  EXPECT_TRUE(WaitUntil([&] { return device->ShownTitle() == L"Notes"; })) << "shown: " << device->ShownTitle().size();
  StartInFront(tasks, L"tasks");
  EXPECT_TRUE(WaitUntil([&] { return device->ShownTitle() == L"Tasks"; }));
  // Going back to a window that was in front before shows that the title follows activation and
  // not just the start of programs.
  ASSERT_TRUE(SetForegroundWindow(notesWindow));
  EXPECT_TRUE(WaitUntil([&] { return device->ShownTitle() == L"Notes"; })) << testing_device::DescribeWindows();
  SetWindowTextW(notesWindow, L"Notes - shopping");
  EXPECT_TRUE(WaitUntil([&] { return device->ShownTitle() == L"Notes - shopping"; }))
      << "a title change of the foreground window shows too";
}

TEST_F(DevShell, CloseButtonXPushesTheForegroundWindowBack) {
  DeviceProcess notes, tasks;
  HWND notesWindow = StartInFront(notes, L"notes");
  HWND tasksWindow = StartInFront(tasks, L"tasks");
  // Tasks was started last and lies over Notes, so the first tap should uncover Notes. The second
  // tap, further down, leaves no application in front of Today.
  BootedDevice::Tap(device->taskbar(), CloseButtonCentre());
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == notesWindow; }))
      << "the next application comes forward";
  // The activation has to be over before the second tap, or that tap could still meet the change
  // from Tasks to Notes.
  testing_device::Settle(notesWindow);
  EXPECT_TRUE(IsWindow(tasksWindow)) << "X leaves the application running";

  EXPECT_TRUE(tasks.running());

  BootedDevice::Tap(device->taskbar(), CloseButtonCentre());
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == device->today(); }))
      << "with every application pushed back, Today is in front\n" << testing_device::DescribeWindows();
  EXPECT_TRUE(WaitUntil([&] { return device->ShownTitle() == L"Start"; }));
  EXPECT_TRUE(notes.running());
}

TEST_F(DevShell, CloseButtonOkSendsIdOk) {
  DeviceProcess reminder;
  HWND window = StartInFront(reminder, L"reminder", L"--dialog --ok");
  // The tap is only meaningful for a window with this style bit, so the test stops here without
  // it. The cast to DWORD keeps the sign of the LONG out of the test, as the bit is its topmost
  // one.
  ASSERT_TRUE(static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)) & 0x80000000UL);
  BootedDevice::Tap(device->taskbar(), CloseButtonCentre());
  EXPECT_TRUE(reminder.WaitForExit()) << "the reminder closes on IDOK";
}

TEST_F(DevShell, TapJustLeftOfTheCloseButtonDoesNotPushBack) {
  DeviceProcess notes;
  HWND window = StartInFront(notes, L"notes");
  RECT client;
  GetClientRect(device->taskbar(), &client);
  // With a client area of 240 by 26 the button begins at x = 240 - 26 = 214, and the tap lands at
  // 213, one pixel outside.
  BootedDevice::Tap(device->taskbar(), {client.right - client.bottom - 1, client.bottom / 2});
  // Nothing is expected to happen, so there is no condition to wait for. The sleep and the wait on
  // a predicate that is never true give a wrong reaction time to show itself.
  Sleep(500);
  WaitUntil([] { return false; }, 300ms);
  EXPECT_EQ(GetForegroundWindow(), window);
}

TEST_F(DevShell, PressReplacedByMoveIsNoTap) {
  DeviceProcess notes;
  HWND window = StartInFront(notes, L"notes");
  POINT p = CloseButtonCentre();
  // A subclass that swallowed the press passes a move instead: the release
  // alone must not act.
  PostMessageW(device->taskbar(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
  // The release lies on the centre of the button, so position cannot be the reason it is ignored;
  // only the missing WM_LBUTTONDOWN differs from a tap.
  PostMessageW(device->taskbar(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  WaitUntil([] { return false; }, 600ms);
  EXPECT_EQ(GetForegroundWindow(), window);
}

TEST_F(DevShell, ActiveApplicationAndRecentProgramsFollowTheForeground) {
  using platform::state::kActiveApplication;
  using platform::state::kShellState;
  using platform::state::kTaskSwitch;
  DeviceProcess notes, tasks;
  HWND notesWindow = StartInFront(notes, L"notes");
  EXPECT_TRUE(WaitUntil([&] { return ShellValue(kShellState, kActiveApplication) == L"Notes"; }));
  StartInFront(tasks, L"tasks");
  EXPECT_TRUE(WaitUntil([&] { return ShellValue(kShellState, kActiveApplication) == L"Tasks"; }));
  // Value "0" holds the program used last and "1" the one before it. Only "0" is waited for; "1"
  // is then read at once.
  EXPECT_TRUE(WaitUntil([&] { return EndsWith(ShellValue(kTaskSwitch, L"0"), L"\\tasks.exe"); }));
  EXPECT_TRUE(EndsWith(ShellValue(kTaskSwitch, L"1"), L"\\notes.exe")) << ShellValue(kTaskSwitch, L"1").size();

  // The list goes from tasks, notes to notes, tasks. If the shell only pushed entries to the
  // front, the old notes entry would now be at "2", which the check below rules out. That relies
  // on SetUp having deleted the key.
  ASSERT_TRUE(SetForegroundWindow(notesWindow));
  EXPECT_TRUE(WaitUntil([&] { return EndsWith(ShellValue(kTaskSwitch, L"0"), L"\\notes.exe"); }));
  EXPECT_TRUE(EndsWith(ShellValue(kTaskSwitch, L"1"), L"\\tasks.exe"));
  EXPECT_EQ(ShellValue(kTaskSwitch, L"2"), L"<missing>") << "a program is listed once";
  EXPECT_EQ(ShellValue(kShellState, kActiveApplication), L"Notes");
}

TEST_F(DevShell, FirstBootPutsSampleShortcutsInTheStartMenu) {
  std::wstring startMenu = platform::SpecialFolderPath(platform::kFolderStartMenu);
  std::wstring programs = platform::SpecialFolderPath(platform::kFolderPrograms);
  // GetFileAttributesW serves as the test for existence: it gives INVALID_FILE_ATTRIBUTES when
  // there is no such file.
  for (const wchar_t* name : {L"Notes", L"Tasks", L"Calculator", L"Reminder"})
    EXPECT_NE(GetFileAttributesW((programs + L"\\" + name + L".lnk").c_str()), INVALID_FILE_ATTRIBUTES) << name;
  EXPECT_NE(GetFileAttributesW((startMenu + L"\\Notes.lnk").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW((startMenu + L"\\Calculator.lnk").c_str()), INVALID_FILE_ATTRIBUTES)
      << "only pinned programs are at the top of the Start Menu";
}

TEST_F(DevShell, TitleTapOpensTheStartMenuWhichStartsAProgram) {
  // The point (1, 1) is in the top left corner of the bar, at the far end from the close button.
  BootedDevice::Tap(device->taskbar(), {1, 1});
  HWND menu = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    // "#32768" is the system's window class for pop-up menus. The search covers the whole desktop,
    // since the menu belongs to the shell and not to this test.
    menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu);
  })) << "the start menu popup did not open";
  // The first entry of the menu is the first pinned shortcut, "Notes".
  PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
  // The menu opens with no entry selected, so one Down reaches the first entry and Enter chooses
  // it.
  PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
  HWND notes = nullptr;
  EXPECT_TRUE(WaitUntil([&] {
    notes = FindWindowW(L"OrloSampleApp", L"Notes");
    return notes != nullptr;
  }, 15s)) << "choosing the shortcut starts the program";
  // The shell started this program, so the test has no DeviceProcess for it and closes it through
  // its window.
  if (notes) PostMessageW(notes, WM_CLOSE, 0, 0);
}

}  // namespace
