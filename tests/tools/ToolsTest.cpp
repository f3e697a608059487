// The companion tools on the device: each launcher posts its one message to
// a running bar (a recording window of class "Orlo2" in this process) and
// ends at once with 0; without a bar it does nothing, except utilities,
// which switches to the next application itself; rotate toggles the screen
// between portrait and the angle it is given, reading any text as a number.
// Whatever their command line, the tools show nothing and end with 0: they
// are started from shortcuts and hardware buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/BarMessages.h"
#include "platform/DisplayOrientation.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

std::wstring ToolPath(const std::wstring& name) { return L"C:\\Program Files\\ZovoDad\\" + name + L".exe"; }

// What a tool did: its exit code (-1 when it did not end within 5 s, -2
// when it could not be started) and the windows it made, by class, with
// whether they were seen on the screen.
struct MadeWindow {
  HWND window;
  std::wstring className;
  bool seenVisible;
};
struct ToolRun {
  long exitCode = -2;
  std::vector<MadeWindow> windows;
  bool Showed() const {
    for (const MadeWindow& made : windows)
      if (made.seenVisible) return true;
    return false;
  }
  // Looks at the windows made so far; true when one of them is visible.
  bool LookAtWindows() {
    for (MadeWindow& made : windows) made.seenVisible = made.seenVisible || IsWindowVisible(made.window);
    return Showed();
  }
};

// The run of the watched process: the system reports each window it makes
// (Wine reports the making, not the showing, so the windows are looked at
// while the program runs).
ToolRun* g_watched = nullptr;
void CALLBACK NoteMadeWindow(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (!g_watched || object != OBJID_WINDOW || child != CHILDID_SELF || !window) return;
  std::wstring name = testing_device::ClassOf(window);
  g_watched->windows.push_back({window, name.empty() ? L"(a window already gone)" : name, false});
  g_watched->LookAtWindows();
}

// Starts a program suspended, so that it can be watched from its first
// instruction. Wine now and then refuses a start while the display changes
// (a turn of the screen); the start is tried again before it counts.
bool StartSuspended(const std::wstring& program, const std::wstring& arguments, PROCESS_INFORMATION& started) {
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  for (int attempt = 0; attempt < 3; ++attempt) {
    STARTUPINFOW startup{sizeof(startup)};
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                       nullptr, &startup, &started))
      return true;
    WaitUntil([] { return false; }, 300ms);
  }
  return false;
}

// Runs a program to its end (5 s at most; or, with untilShown, until it
// shows a window), noting the windows it makes and shows, a message box
// included. A program that waits for an answer does not end, which the
// exit code shows too. A program still running at the end is ended.
ToolRun RunWatched(const std::wstring& program, const std::wstring& arguments, bool untilShown = false) {
  ToolRun run;
  PROCESS_INFORMATION started{};
  if (!StartSuspended(program, arguments, started)) return run;
  platform::UniqueHandle process(started.hProcess);
  platform::UniqueHandle thread(started.hThread);
  g_watched = &run;
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr, NoteMadeWindow,
                                       started.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
  EXPECT_NE(hook, nullptr) << "the windows of the program cannot be watched";
  ResumeThread(thread.get());
  auto ended = [&] { return WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0; };
  WaitUntil([&] { return (run.LookAtWindows() && untilShown) || ended(); }, 5s);
  // The reports of the last moments arrive as messages of this thread.
  WaitUntil([] { return false; }, 100ms);
  if (hook) UnhookWinEvent(hook);
  g_watched = nullptr;
  DWORD code = 99;
  if (!ended()) {
    TerminateProcess(process.get(), code);
    WaitForSingleObject(process.get(), 5000);
    run.exitCode = -1;
  } else if (GetExitCodeProcess(process.get(), &code)) {
    run.exitCode = static_cast<long>(code);
  }
  return run;
}

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// "exit 0, no window", or what the run did instead.
std::string Outcome(const ToolRun& run) {
  std::string out = "exit " + std::to_string(run.exitCode);
  out += run.windows.empty() ? ", no window" : ", made";
  for (const MadeWindow& made : run.windows)
    out += " " + Narrow(made.className) + (made.seenVisible ? " (shown)" : "");
  return out;
}
const std::string kQuietEnd = "exit 0, no window";

ToolRun RunTool(const std::wstring& tool, const std::wstring& arguments = L"") {
  return RunWatched(ToolPath(tool), arguments);
}

// What a running bar received: every message from the bar range, in order.
std::vector<UINT> g_received;
LRESULT CALLBACK RecordingBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= 11000 && message < 12000) g_received.push_back(message);
  return DefWindowProcW(window, message, wParam, lParam);
}

class RecordingBar {
 public:
  RecordingBar() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecordingBarProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kBarWindowClass;
    RegisterClassW(&wc);
    window = CreateWindowExW(0, kBarWindowClass, nullptr, WS_CAPTION, 0, 0, 10, 10, nullptr, nullptr,
                             wc.hInstance, nullptr);
    g_received.clear();
  }
  ~RecordingBar() {
    DestroyWindow(window);
    UnregisterClassW(kBarWindowClass, GetModuleHandleW(nullptr));
  }
  HWND window = nullptr;
};

struct Launcher {
  const wchar_t* name;
  UINT message;
};
constexpr Launcher kLaunchers[] = {{L"utilities", BARMSG_NEXT_TASK},
                                   {L"panel", BARMSG_TABBED_PANEL},
                                   {L"startmenu", BARMSG_START_MENU},
                                   {L"close", BARMSG_CLOSE_FOREGROUND},
                                   {L"closeall", BARMSG_CLOSE_ALL}};

// Command lines the tools may be started with from a shortcut or a button.
constexpr const wchar_t* kCommandLines[] = {
    L"", L"4 --whatever", L"abc", L"90x", L"-1", L"\"\"", L"/? \"two words\" \\\\server\\share %1",
};

TEST(Launchers, EachPostsItsMessageToTheRunningBarShowsNothingAndEndsWithZero) {
  RecordingBar bar;
  ASSERT_NE(bar.window, nullptr);
  for (const Launcher& launcher : kLaunchers) {
    for (const wchar_t* commandLine : kCommandLines) {
      g_received.clear();
      // The command line is ignored.
      EXPECT_EQ(Outcome(RunTool(launcher.name, commandLine)), kQuietEnd)
          << launcher.name << " " << commandLine;
      EXPECT_TRUE(WaitUntil([] { return !g_received.empty(); }, 5s))
          << launcher.name << " " << commandLine << " posted nothing";
      WaitUntil([] { return false; }, 100ms);
      EXPECT_EQ(g_received, std::vector<UINT>{launcher.message}) << launcher.name << " " << commandLine;
    }
  }
}

TEST(Launchers, WithoutABarTheyShowNothingEndWithZeroAndStartNoBar) {
  ASSERT_EQ(FindWindowW(kBarWindowClass, nullptr), nullptr);
  for (const Launcher& launcher : kLaunchers) {
    for (const wchar_t* commandLine : kCommandLines) {
      EXPECT_EQ(Outcome(RunTool(launcher.name, commandLine)), kQuietEnd)
          << launcher.name << " " << commandLine;
      EXPECT_EQ(FindWindowW(kBarWindowClass, nullptr), nullptr) << launcher.name << " must never start orlo";
    }
  }
}

class ToolsOnDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
  }
  std::unique_ptr<BootedDevice> device;
};

// The watch itself: a program that shows a window is seen to.
TEST_F(ToolsOnDevice, TheWatchSeesTheWindowOfAProgramThatShowsOne) {
  ToolRun run = RunWatched(L"C:\\Program Files\\Samples\\notes.exe", L"", true);
  EXPECT_EQ(run.exitCode, -1) << "notes runs until it is closed";
  EXPECT_TRUE(run.Showed()) << Outcome(run);
}

TEST_F(ToolsOnDevice, UtilitiesWithoutABarBringsTheNextApplicationForward) {
  DeviceProcess behind, front;
  HWND tasks = device->StartSampleWindow(behind, L"tasks", L"", true);
  HWND notes = device->StartSampleWindow(front, L"notes", L"", true);
  ASSERT_TRUE(tasks && notes);
  ASSERT_EQ(GetForegroundWindow(), notes);
  EXPECT_EQ(Outcome(RunTool(L"utilities")), kQuietEnd);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == tasks; }, 5s)) << testing_device::DescribeWindows();
  EXPECT_TRUE(front.running() && behind.running()) << "a switch closes nothing";
}

TEST_F(ToolsOnDevice, UtilitiesWithABarLeavesTheSwitchToIt) {
  DeviceProcess behind, front;
  HWND tasks = device->StartSampleWindow(behind, L"tasks", L"", true);
  HWND notes = device->StartSampleWindow(front, L"notes", L"", true);
  ASSERT_TRUE(tasks && notes);
  RecordingBar bar;
  ASSERT_EQ(Outcome(RunTool(L"utilities")), kQuietEnd);
  EXPECT_TRUE(WaitUntil([] { return !g_received.empty(); }, 5s));
  WaitUntil([] { return false; }, 500ms);
  EXPECT_EQ(GetForegroundWindow(), notes) << "the bar decides what comes forward";
}

// No device: the only visible, titled windows are this process's own, which
// are not another application; utilities must end without switching.
TEST(UtilitiesAlone, WithNoOtherApplicationNothingIsSwitched) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND second = CreateWindowExW(0, L"STATIC", L"Behind", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                instance, nullptr);
  HWND first = CreateWindowExW(0, L"STATIC", L"In front", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                               instance, nullptr);
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(testing_device::BringForward(first));
  EXPECT_EQ(Outcome(RunTool(L"utilities")), kQuietEnd) << "the walk must end";
  WaitUntil([] { return false; }, 300ms);
  EXPECT_EQ(GetForegroundWindow(), first);
  DestroyWindow(first);
  DestroyWindow(second);
}

// The orientation as another process sees it: the stored code and the
// screen's shape.
struct Screen {
  DWORD orientation;
  bool turned;
};
Screen ScreenNow() {
  SIZE natural = platform::NaturalScreenSize();
  bool turned = GetSystemMetrics(SM_CXSCREEN) == natural.cy && GetSystemMetrics(SM_CYSCREEN) == natural.cx &&
                natural.cx != natural.cy;
  return {platform::CurrentOrientation(), turned};
}

// Waits until the screen shows the orientation: the stored code and the
// screen's shape; false when it does not within 5 s.
bool ScreenReaches(DWORD expected) {
  const bool swaps = expected == platform::kOrientation90 || expected == platform::kOrientation270;
  return WaitUntil(
      [&] {
        Screen now = ScreenNow();
        return now.orientation == expected && now.turned == swaps;
      },
      5s);
}

TEST_F(ToolsOnDevice, RotateTogglesBetweenPortraitAndTheAngleGiven) {
  ASSERT_EQ(platform::CurrentOrientation(), platform::kOrientation0);
  struct Step {
    const wchar_t* arguments;
    DWORD expected;
  } steps[] = {
      {L"90", platform::kOrientation90},   {L"180", platform::kOrientation0},  // turned: back to portrait
      {L"180", platform::kOrientation180}, {L"7", platform::kOrientation0},
      {L"270", platform::kOrientation270}, {L"0", platform::kOrientation0},
      {L"0", platform::kOrientation0},     {L"45", platform::kOrientation90},  // any other number: 90
      {L"", platform::kOrientation0},      {L"", platform::kOrientation90},    // no argument: 90
      {L"90", platform::kOrientation0},    {L"\"\"", platform::kOrientation0},  // empty text reads as 0
      {L"-90", platform::kOrientation90},  {L"360", platform::kOrientation0},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(Outcome(RunTool(L"rotate", step.arguments)), kQuietEnd) << "rotate " << step.arguments;
    EXPECT_TRUE(ScreenReaches(step.expected))
        << "rotate " << step.arguments << ": orientation " << ScreenNow().orientation;
  }
}

// Any text is read as _wtol reads it: leading blanks and a sign, then the
// digits up to the first other character; without digits it is 0. From
// portrait the number chooses the angle (0 keeps portrait, other numbers
// than 0, 90, 180 and 270 turn to 90); a turned screen goes back to
// portrait whatever the text.
TEST_F(ToolsOnDevice, RotateReadsAnyTextAsANumberShowsNothingAndEndsWithZero) {
  ASSERT_EQ(platform::CurrentOrientation(), platform::kOrientation0);
  constexpr DWORD k0 = platform::kOrientation0, k90 = platform::kOrientation90,
                  k180 = platform::kOrientation180, k270 = platform::kOrientation270;
  struct Case {
    const wchar_t* arguments;
    DWORD fromPortrait;
  } cases[] = {
      // Not numbers: 0.
      {L"abc", k0}, {L"left", k0}, {L"x90", k0}, {L"- 90", k0}, {L"0x5A", k0},
      // Numbers with text after them: the number.
      {L"90x", k90}, {L"180deg", k180}, {L"270.5", k270}, {L"\" 180 degrees\"", k180}, {L"9o", k90},
      // Empty text: 0.
      {L"\"\"", k0}, {L"\"  \"", k0},
      // Negative numbers are none of the angles: 90.
      {L"-90", k90}, {L"-180abc", k90}, {L"-0", k0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(ScreenReaches(k0)) << "before rotate " << c.arguments;
    EXPECT_EQ(Outcome(RunTool(L"rotate", c.arguments)), kQuietEnd) << "rotate " << c.arguments << " in portrait";
    EXPECT_TRUE(ScreenReaches(c.fromPortrait))
        << "rotate " << c.arguments << " in portrait: orientation " << ScreenNow().orientation;
    if (ScreenNow().orientation == k0) {
      ASSERT_EQ(Outcome(RunTool(L"rotate", L"270")), kQuietEnd);
      ASSERT_TRUE(ScreenReaches(k270));
    }
    EXPECT_EQ(Outcome(RunTool(L"rotate", c.arguments)), kQuietEnd) << "rotate " << c.arguments << " when turned";
    EXPECT_TRUE(ScreenReaches(k0)) << "rotate " << c.arguments << " when turned: orientation "
                                   << ScreenNow().orientation;
  }
}

}  // namespace
