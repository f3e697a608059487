// The companion tools on the device: each launcher posts its one message to
// a running bar (a recording window of class "Orlo2" in this process) and
// ends at once with 0; without a bar it does nothing, except utilities,
// which switches to the next application itself; rotate toggles the screen
// between portrait and the angle it is given.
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

// Runs the tool to its end; its exit code, or -1 when it did not end.
long RunTool(const std::wstring& tool, const std::wstring& arguments = L"") {
  DeviceProcess process = DeviceProcess::Start(ToolPath(tool), arguments);
  if (!process.handle()) return -2;
  if (!process.WaitForExit(5s)) return -1;
  DWORD code = 99;
  GetExitCodeProcess(process.handle(), &code);
  return static_cast<long>(code);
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

TEST(Launchers, EachPostsItsMessageToTheRunningBarAndEndsWithZero) {
  RecordingBar bar;
  ASSERT_NE(bar.window, nullptr);
  for (const Launcher& launcher : kLaunchers) {
    g_received.clear();
    // The command line is ignored.
    EXPECT_EQ(RunTool(launcher.name, L"4 --whatever"), 0) << launcher.name;
    EXPECT_TRUE(WaitUntil([] { return !g_received.empty(); }, 5s)) << launcher.name << " posted nothing";
    WaitUntil([] { return false; }, 200ms);
    EXPECT_EQ(g_received, std::vector<UINT>{launcher.message}) << launcher.name;
  }
}

TEST(Launchers, WithoutABarTheyEndWithZeroAndStartNoBar) {
  ASSERT_EQ(FindWindowW(kBarWindowClass, nullptr), nullptr);
  for (const Launcher& launcher : kLaunchers) {
    EXPECT_EQ(RunTool(launcher.name), 0) << launcher.name;
    EXPECT_EQ(FindWindowW(kBarWindowClass, nullptr), nullptr) << launcher.name << " must never start orlo";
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

TEST_F(ToolsOnDevice, UtilitiesWithoutABarBringsTheNextApplicationForward) {
  DeviceProcess behind, front;
  HWND tasks = device->StartSampleWindow(behind, L"tasks", L"", true);
  HWND notes = device->StartSampleWindow(front, L"notes", L"", true);
  ASSERT_TRUE(tasks && notes);
  ASSERT_EQ(GetForegroundWindow(), notes);
  EXPECT_EQ(RunTool(L"utilities"), 0);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == tasks; }, 5s)) << testing_device::DescribeWindows();
  EXPECT_TRUE(front.running() && behind.running()) << "a switch closes nothing";
}

TEST_F(ToolsOnDevice, UtilitiesWithABarLeavesTheSwitchToIt) {
  DeviceProcess behind, front;
  HWND tasks = device->StartSampleWindow(behind, L"tasks", L"", true);
  HWND notes = device->StartSampleWindow(front, L"notes", L"", true);
  ASSERT_TRUE(tasks && notes);
  RecordingBar bar;
  ASSERT_EQ(RunTool(L"utilities"), 0);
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
  SetForegroundWindow(first);
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == first; }, 3s));
  EXPECT_EQ(RunTool(L"utilities"), 0) << "the walk must end";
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
    EXPECT_EQ(RunTool(L"rotate", step.arguments), 0) << "rotate " << step.arguments;
    const bool swaps = step.expected == platform::kOrientation90 || step.expected == platform::kOrientation270;
    EXPECT_TRUE(WaitUntil(
        [&] {
          Screen now = ScreenNow();
          return now.orientation == step.expected && now.turned == swaps;
        },
        5s))
        << "rotate " << step.arguments << ": orientation " << ScreenNow().orientation;
  }
}

TEST_F(ToolsOnDevice, RotateRefusesAnAngleThatIsNoNumber) {
  for (const wchar_t* bad : {L"left", L"90deg", L"9o", L"x90"}) {
    EXPECT_EQ(RunTool(L"rotate", bad), 2) << "rotate " << bad;
    WaitUntil([] { return false; }, 300ms);
    EXPECT_EQ(platform::CurrentOrientation(), platform::kOrientation0) << "rotate " << bad << " turned the screen";
  }
  // A turned screen stays turned, too.
  ASSERT_EQ(RunTool(L"rotate", L"270"), 0);
  ASSERT_TRUE(WaitUntil([] { return platform::CurrentOrientation() == platform::kOrientation270; }, 5s));
  EXPECT_EQ(RunTool(L"rotate", L"up"), 2);
  WaitUntil([] { return false; }, 300ms);
  EXPECT_EQ(platform::CurrentOrientation(), platform::kOrientation270);
  RunTool(L"rotate", L"0");
}

}  // namespace
