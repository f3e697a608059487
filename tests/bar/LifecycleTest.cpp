// orlo's start, single instance and end, on the device: a second start
// forwards its command line as a bar message and ends with 0; CMD_EXIT (to
// any window of orlo's main thread) and WM_CLOSE end it with exit code 0
// (a crash on the way out fails them) and the system taskbar working as
// before.
#include <gtest/gtest.h>

#include <string>

#include "bar/BarDiagnostics.h"
#include "bar/app/CommandLine.h"
#include "common/BarMessages.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using testing_device::kOrloProgram;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;


TEST(OrloCommandLine, MapsEachArgumentToItsMessage) {
  struct Case {
    const wchar_t* line;
    unsigned message;
  } cases[] = {
      {L"1", BARMSG_TASK_MANAGER}, {L"2", BARMSG_CLOSE_FOREGROUND}, {L"3", BARMSG_START_MENU},
      {L"4", BARMSG_TABBED_PANEL}, {L"5", BARMSG_CLOSE_ALL},       {L"6", BARMSG_TASK_MANAGER},
      {L"", BARMSG_TASK_MANAGER},  {nullptr, BARMSG_TASK_MANAGER}, {L"3 ", BARMSG_TASK_MANAGER},
      {L"next", BARMSG_TASK_MANAGER},
  };
  for (const auto& c : cases) EXPECT_EQ(orlo::ForwardedMessage(c.line), c.message) << (c.line ? c.line : L"(null)");
}

// A stand-in for a running copy: a window of class "Orlo2" in this process
// that records what it receives.
UINT g_received = 0;
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= 11000 && message < 12000) g_received = message;
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(OrloSingleInstance, ASecondStartForwardsAndEndsWithZero) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kBarWindowClass;
  ASSERT_TRUE(RegisterClassW(&wc));
  HWND running = CreateWindowExW(0, kBarWindowClass, nullptr, WS_CAPTION, 0, 0, 10, 10, nullptr, nullptr,
                                 wc.hInstance, nullptr);
  ASSERT_NE(running, nullptr);
  struct Case {
    const wchar_t* argument;
    UINT message;
  } cases[] = {{L"3", BARMSG_START_MENU}, {L"5", BARMSG_CLOSE_ALL}, {L"6", BARMSG_TASK_MANAGER},
               {L"", BARMSG_TASK_MANAGER}};
  for (const auto& c : cases) {
    g_received = 0;
    DeviceProcess second = DeviceProcess::Start(kOrloProgram, c.argument);
    ASSERT_TRUE(second.WaitForExit()) << "the second copy must end at once";
    DWORD code = 99;
    GetExitCodeProcess(second.handle(), &code);
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(WaitUntil([&] { return g_received == c.message; }, 5s)) << "argument '" << c.argument << "'";
  }
  DestroyWindow(running);
}

class OrloOnDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
    orlo = DeviceProcess::Start(kOrloProgram);
    ASSERT_TRUE(WaitUntil([&] { return (bar = FindWindowW(kBarWindowClass, nullptr)) != nullptr; }))
        << "orlo made no bar window";
  }

  std::string HowOrloEnded() const { return bar_diagnostics::HowItEnded(orlo.handle()); }

  // The close button still works: the taskbar handles taps itself again, or
  // through orlo's procedure, which passes them on.
  void ExpectCloseButtonWorks() {
    DeviceProcess notes = device->StartSample(L"notes");
    HWND window = notes.WaitForWindow();
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }));
    testing_device::Settle(window);
    RECT client;
    GetClientRect(device->taskbar(), &client);
    BootedDevice::Tap(device->taskbar(), {client.right - client.bottom / 2, client.bottom / 2});
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() != window; }, 5s));
  }

  std::unique_ptr<BootedDevice> device;
  DeviceProcess orlo;
  HWND bar = nullptr;
};

TEST_F(OrloOnDevice, TheBarWindowIsHiddenAndTheTaskbarStillWorks) {
  EXPECT_FALSE(IsWindowVisible(bar));
  DWORD pid = 0;
  GetWindowThreadProcessId(bar, &pid);
  EXPECT_EQ(pid, orlo.id());
  ExpectCloseButtonWorks();
  EXPECT_TRUE(orlo.running());
}

TEST_F(OrloOnDevice, ExitCommandToAnyWindowOfTheMainThreadEndsIt) {
  // The relay window that orlo's taskbar procedure runs through belongs to
  // the same thread as the bar window, and is not the bar window.
  HWND other = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (other = FindWindowExW(HWND_MESSAGE, nullptr, L"OrloSubclassRelay", nullptr)); }));
  PostMessageW(other, WM_COMMAND, CMD_EXIT, 0);
  ASSERT_TRUE(orlo.WaitForExit());
  EXPECT_EQ(HowOrloEnded(), "exit code 0");
  EXPECT_EQ(FindWindowW(kBarWindowClass, nullptr), nullptr);
  ExpectCloseButtonWorks();
}

TEST_F(OrloOnDevice, CloseEndsIt) {
  PostMessageW(bar, WM_CLOSE, 0, 0);
  ASSERT_TRUE(orlo.WaitForExit());
  EXPECT_EQ(HowOrloEnded(), "exit code 0");
  ExpectCloseButtonWorks();
}

TEST_F(OrloOnDevice, ABroadcastSettingChangeIsIgnored) {
  PostMessageW(bar, WM_SETTINGCHANGE, 0, 0);
  PostMessageW(bar, WM_SETTINGCHANGE, 0x2A, 0);
  WaitUntil([] { return false; }, 500ms);
  EXPECT_TRUE(orlo.running());
  EXPECT_EQ(FindWindowW(kBarWindowClass, nullptr), bar);
}

// A language file that cannot be opened: orlo shows the error's text, and
// when the box is closed it ends with the system taskbar as it was.
TEST(OrloStart, AMissingLanguageFileIsReportedAndTheTaskbarLeftAsFound) {
  BootedDevice device;
  ASSERT_TRUE(device.ok());
  const std::wstring settings = L"C:\\Program Files\\ZovoDad\\settings";
  CreateDirectoryW(settings.c_str(), nullptr);
  {
    FILE* f = _wfopen((settings + L"\\zovodad.ini").c_str(), L"wb");
    ASSERT_NE(f, nullptr);
    const wchar_t text[] = L"\xFEFF[general]\r\nLanguage=missing.lang.txt\r\n";
    fwrite(text, sizeof(wchar_t), wcslen(text), f);
    fclose(f);
  }
  DeviceProcess orlo = DeviceProcess::Start(kOrloProgram);
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    for (HWND w : testing_device::TopLevelWindowsOf(orlo.id()))
      if (testing_device::ClassOf(w) == L"#32770" && IsWindowVisible(w)) box = w;
    return box != nullptr;
  })) << "no message box";
  std::wstring shown;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM out) -> BOOL {
        std::wstring text = testing_device::WindowText(child);
        if (text.find(L"Invalid file") != std::wstring::npos) *reinterpret_cast<std::wstring*>(out) = text;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shown));
  EXPECT_EQ(shown, L"Invalid file: C:\\Program Files\\ZovoDad\\missing.lang.txt");
  EXPECT_EQ(testing_device::WindowText(box), L"") << "an empty caption";
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(orlo.WaitForExit());
  EXPECT_EQ(bar_diagnostics::HowItEnded(orlo.handle()), "exit code 0");
  EXPECT_EQ(FindWindowW(kBarWindowClass, nullptr), nullptr);
  DeleteFileW((settings + L"\\zovodad.ini").c_str());
}

TEST_F(OrloOnDevice, ASecondRealStartEndsAtOnceAndLeavesTheFirstAlone) {
  DeviceProcess second = DeviceProcess::Start(kOrloProgram, L"3");
  ASSERT_TRUE(second.WaitForExit());
  DWORD code = 99;
  GetExitCodeProcess(second.handle(), &code);
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(orlo.running());
  EXPECT_EQ(FindWindowW(kBarWindowClass, nullptr), bar);
}

}  // namespace
