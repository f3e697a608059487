// Installing a window procedure on a window of the own process and, through
// the relay, on the device's system taskbar in the shell's process: the
// installed procedure sees the taps, can replace them, and after removal or
// the installer's death the taskbar behaves exactly as before.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/WindowSubclass.h"
#include "support/DeviceHarness.h"
#include "platform/SystemWindows.h"

namespace {

using namespace std::chrono_literals;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

// What the installed procedure saw and how it answers.
struct HookLog {
  std::vector<UINT> messages;
  std::vector<LPARAM> params;
  bool swallowCloseTap = false;  // replace a press on the close button by a move
  WNDPROC previous = nullptr;
  HWND taskbar = nullptr;
};
HookLog g_log;

bool OnCloseButton(HWND taskbar, LPARAM lParam) {
  RECT client;
  GetClientRect(taskbar, &client);
  int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
  return x >= client.right - client.bottom && y <= client.bottom;
}

LRESULT CALLBACK Hook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  g_log.messages.push_back(message);
  g_log.params.push_back(lParam);
  if (message == WM_LBUTTONDOWN && g_log.swallowCloseTap && OnCloseButton(window, lParam))
    return CallWindowProcW(g_log.previous, window, WM_MOUSEMOVE, 0, lParam);
  return CallWindowProcW(g_log.previous, window, message, wParam, lParam);
}

bool Saw(UINT message) {
  for (UINT m : g_log.messages)
    if (m == message) return true;
  return false;
}

class Subclass : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = {};
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
  }
  void TearDown() override {
    if (g_log.previous) platform::SetWindowProcedure(device->taskbar(), g_log.previous);
  }

  POINT CloseButton() const {
    RECT client;
    GetClientRect(device->taskbar(), &client);
    return {client.right - client.bottom / 2, client.bottom / 2};
  }

  HWND StartNotes(DeviceProcess& notes) {
    notes = device->StartSample(L"notes");
    HWND window = notes.WaitForWindow();
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }));
    testing_device::Settle(window);
    return window;
  }

  // Taps the close button and reports whether the foreground window left.
  bool CloseTapPushesBack(HWND window) {
    BootedDevice::Tap(device->taskbar(), CloseButton());
    return WaitUntil([&] { return GetForegroundWindow() != window; }, 3s);
  }

  void Install() {
    g_log.taskbar = device->taskbar();
    g_log.previous = platform::SetWindowProcedure(device->taskbar(), Hook);
    ASSERT_NE(g_log.previous, nullptr) << "the taskbar refused the procedure";
  }

  std::unique_ptr<BootedDevice> device;
};

TEST(SubclassOwnWindow, ReplacesAndRestoresTheProcedure) {
  HWND window = CreateWindowExW(0, L"STATIC", L"own", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  g_log = {};
  g_log.previous = platform::SetWindowProcedure(window, Hook);
  ASSERT_NE(g_log.previous, nullptr);
  SendMessageW(window, WM_CANCELMODE, 0, 0);
  EXPECT_TRUE(Saw(WM_CANCELMODE));
  EXPECT_EQ(platform::SetWindowProcedure(window, g_log.previous), Hook);
  g_log.messages.clear();
  SendMessageW(window, WM_CANCELMODE, 0, 0);
  EXPECT_FALSE(Saw(WM_CANCELMODE));
  DestroyWindow(window);
}

TEST(SubclassOwnWindow, RefusesNoWindow) {
  EXPECT_EQ(platform::SetWindowProcedure(nullptr, Hook), nullptr);
}

TEST_F(Subclass, SeesTapsOnTheTaskbarWithTheirPoint) {
  Install();
  BootedDevice::Tap(device->taskbar(), {5, 7});
  ASSERT_TRUE(WaitUntil([] { return Saw(WM_LBUTTONUP); }));
  ASSERT_TRUE(Saw(WM_LBUTTONDOWN));
  EXPECT_EQ(g_log.params.front(), MAKELPARAM(5, 7));
  // The tap went on to the taskbar, which opened its start menu.
  HWND menu = nullptr;
  EXPECT_TRUE(WaitUntil([&] { return (menu = FindWindowW(L"#32768", nullptr)) && IsWindowVisible(menu); }));
  PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(Subclass, CancelModeAndTimersAreRelayed) {
  Install();
  PostMessageW(device->taskbar(), WM_CANCELMODE, 0, 0);
  EXPECT_TRUE(WaitUntil([] { return Saw(WM_CANCELMODE); }));
  EXPECT_TRUE(WaitUntil([] { return Saw(WM_TIMER); }, 3s)) << "the clock timer passes through too";
}

TEST_F(Subclass, PassingOnKeepsThePlatformBehaviour) {
  DeviceProcess notes;
  HWND window = StartNotes(notes);
  Install();
  EXPECT_TRUE(CloseTapPushesBack(window));
  EXPECT_TRUE(Saw(WM_LBUTTONDOWN));
}

TEST_F(Subclass, AReplacedPressDoesNotActAndRemovalRestores) {
  DeviceProcess notes;
  HWND window = StartNotes(notes);
  Install();
  g_log.swallowCloseTap = true;
  EXPECT_FALSE(CloseTapPushesBack(window)) << "the taskbar got a move instead of the press";
  EXPECT_TRUE(Saw(WM_LBUTTONDOWN));

  EXPECT_EQ(platform::SetWindowProcedure(device->taskbar(), g_log.previous), Hook);
  g_log.previous = nullptr;
  g_log.messages.clear();
  EXPECT_TRUE(CloseTapPushesBack(window)) << "after removal the taskbar handles taps as before";
  EXPECT_FALSE(Saw(WM_LBUTTONDOWN)) << "the removed procedure sees nothing";
}

TEST_F(Subclass, TheInstallersDeathRestoresTheTaskbar) {
  DeviceProcess notes;
  HWND window = StartNotes(notes);
  // A second copy of this program installs a procedure that swallows close
  // taps, says so on its standard output... here by a window title, and is
  // then killed.
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  DeviceProcess subscriber = DeviceProcess::Start(self, L"--swallowing-subscriber");
  ASSERT_TRUE(WaitUntil([] { return FindWindowW(L"STATIC", L"subscribed") != nullptr; }));
  SetForegroundWindow(window);
  testing_device::Settle(window);
  EXPECT_FALSE(CloseTapPushesBack(window)) << "the other process's procedure is in place";

  TerminateProcess(subscriber.handle(), 0);
  ASSERT_TRUE(subscriber.WaitForExit());
  SetForegroundWindow(window);
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }));
  testing_device::Settle(window);
  EXPECT_TRUE(CloseTapPushesBack(window)) << "with the installer dead the taskbar acts by itself";
}

// Helper mode: subclass the taskbar, swallow close taps, run until killed.
int RunSwallowingSubscriber() {
  g_log = {};
  g_log.swallowCloseTap = true;
  HWND taskbar = FindWindowW(platform::kSystemTaskbarClass, nullptr);
  g_log.previous = platform::SetWindowProcedure(taskbar, Hook);
  if (!g_log.previous) return 3;
  CreateWindowExW(0, L"STATIC", L"subscribed", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--swallowing-subscriber") return RunSwallowingSubscriber();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
