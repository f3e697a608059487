// Installing a window procedure on a window of the own process and, through
// the relay, on the device's system taskbar in the shell's process: the
// installed procedure sees the taps, can replace them, and after removal or
// the installer's death the taskbar behaves exactly as before; records
// forged by another process reach neither the procedure nor the taskbar.
#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <string>
#include <vector>

#include "platform/SubclassRelayProtocol.h"
#include "platform/WindowSubclass.h"
#include "support/DeviceHarness.h"
#include "platform/SystemWindows.h"

namespace {

using namespace std::chrono_literals;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;
namespace relay = platform::relay;

// What the installed procedure saw and how it answers.
struct HookLog {
  std::vector<UINT> messages;
  std::vector<WPARAM> wParams;
  std::vector<LPARAM> params;
  std::vector<UINT> positionFlags;  // of each WM_WINDOWPOSCHANGED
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
  g_log.wParams.push_back(wParam);
  g_log.params.push_back(lParam);
  if (message == WM_WINDOWPOSCHANGED && lParam)
    g_log.positionFlags.push_back(reinterpret_cast<const WINDOWPOS*>(lParam)->flags);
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

bool SawPosition(UINT flag) {
  for (UINT flags : g_log.positionFlags)
    if (flags & flag) return true;
  return false;
}

// The installed procedure hears, after the taskbar handled it, that the
// taskbar was hidden, shown again and repainted, as the window's own
// procedure would; once removed it hears nothing more.
TEST_F(Subclass, HearsWhenTheTaskbarIsHiddenShownAndRepainted) {
  Install();
  HWND taskbar = device->taskbar();
  const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS;
  SetWindowPos(taskbar, nullptr, 0, 0, 0, 0, keep | SWP_HIDEWINDOW);
  EXPECT_TRUE(WaitUntil([] { return SawPosition(SWP_HIDEWINDOW); })) << "hidden";
  SetWindowPos(taskbar, nullptr, 0, 0, 0, 0, keep | SWP_SHOWWINDOW);
  EXPECT_TRUE(WaitUntil([] { return SawPosition(SWP_SHOWWINDOW); })) << "shown";
  g_log.messages.clear();
  InvalidateRect(taskbar, nullptr, FALSE);
  EXPECT_TRUE(WaitUntil([] { return Saw(WM_PAINT); })) << "repainted";

  platform::SetWindowProcedure(taskbar, g_log.previous);
  g_log.previous = nullptr;
  g_log.messages.clear();
  InvalidateRect(taskbar, nullptr, FALSE);
  WaitUntil([] { return false; }, 1500ms);
  EXPECT_FALSE(Saw(WM_PAINT)) << "a removed procedure still hears the taskbar";
}

TEST_F(Subclass, SeesTapsOnTheTaskbarWithTheirPoint) {
  Install();
  BootedDevice::Tap(device->taskbar(), {5, 7});
  ASSERT_TRUE(WaitUntil([] { return Saw(WM_LBUTTONUP); }));
  ASSERT_TRUE(Saw(WM_LBUTTONDOWN));
  // The press's point (notices of the taskbar's painting may come first).
  const auto press = std::find(g_log.messages.begin(), g_log.messages.end(), static_cast<UINT>(WM_LBUTTONDOWN));
  ASSERT_NE(press, g_log.messages.end());
  EXPECT_EQ(g_log.params[static_cast<size_t>(press - g_log.messages.begin())], MAKELPARAM(5, 7));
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
  ASSERT_TRUE(testing_device::BringForward(window));
  testing_device::Settle(window);
  EXPECT_TRUE(CloseTapPushesBack(window)) << "with the installer dead the taskbar acts by itself";
}

// What the forging process puts in wParam of its stylus messages, so the
// test can tell them from real ones.
constexpr WPARAM kForgedMark = MK_LBUTTON | 0x5A00;

// Starts this program as a forger of relay records and waits for it; its
// sends are answered by this thread while it waits. The exit code says
// whether every forged record was delivered (0) or what went wrong.
DWORD RunForger(const wchar_t* mode) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  DeviceProcess forger = DeviceProcess::Start(self, mode);
  if (!forger.WaitForExit(30s)) return 99;
  DWORD code = 98;
  GetExitCodeProcess(forger.handle(), &code);
  return code;
}

bool SawForged() {
  for (WPARAM w : g_log.wParams)
    if (w == kForgedMark) return true;
  return false;
}

TEST_F(Subclass, ForgedForwardsReachNeitherTheProcedureNorTheForegroundWindow) {
  DeviceProcess notes;
  HWND window = StartNotes(notes);
  Install();
  // Taps on the close button as the taskbar would forward them, sent by
  // another program: without the subscription's token, from a window other
  // than the taskbar, about another window, and a removal of the relay.
  EXPECT_EQ(RunForger(L"--forge-forwards"), 0u) << "the forger's records were not all delivered";
  EXPECT_FALSE(SawForged()) << "a forged record ran the installed procedure";
  EXPECT_FALSE(WaitUntil([&] { return GetForegroundWindow() != window; }, 1s))
      << "a forged tap on the close button pushed the foreground window back";

  // The relay the procedure was installed with works on.
  g_log.messages.clear();
  EXPECT_TRUE(CloseTapPushesBack(window));
  EXPECT_TRUE(Saw(WM_LBUTTONDOWN));
}

TEST_F(Subclass, AForgedRecordForTheTaskbarsOwnHandlingDoesNotGoRoundTheProcedure) {
  DeviceProcess notes;
  HWND window = StartNotes(notes);
  Install();
  g_log.swallowCloseTap = true;
  // A tap on the close button handed to the taskbar as if the procedure had
  // passed it on: the procedure, which swallows such taps, never saw it.
  EXPECT_EQ(RunForger(L"--forge-own-handling"), 0u) << "the forger's records were not all delivered";
  EXPECT_FALSE(WaitUntil([&] { return GetForegroundWindow() != window; }, 1s))
      << "the taskbar acted on a forged record";
  EXPECT_FALSE(CloseTapPushesBack(window)) << "a real tap goes through the procedure, which swallows it";
  EXPECT_TRUE(Saw(WM_LBUTTONDOWN));
}

// Helper modes: forge records of the relay protocol, as any other program
// could, at the test's relay window (forwards) or at the taskbar (records
// for its own handling). Exits 0 when every record was delivered.
relay::RelayedMessage Record(HWND window, UINT message, LPARAM lParam, relay::Token token) {
  return {reinterpret_cast<uint64_t>(window), message, 0, kForgedMark, static_cast<int64_t>(lParam), token};
}

bool Deliver(HWND to, HWND sender, ULONG_PTR kind, relay::RelayedMessage record) {
  COPYDATASTRUCT data{kind, sizeof(record), &record};
  DWORD_PTR answer = 0;
  return SendMessageTimeoutW(to, WM_COPYDATA, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&data),
                             SMTO_NORMAL, 5000, &answer) != 0;
}

// A down and an up on the close button, as one forged tap.
bool DeliverTap(HWND to, HWND sender, ULONG_PTR kind, HWND window, relay::Token token) {
  RECT client;
  GetClientRect(window, &client);
  const LPARAM point = MAKELPARAM(client.right - client.bottom / 2, client.bottom / 2);
  return Deliver(to, sender, kind, Record(window, WM_LBUTTONDOWN, point, token)) &&
         Deliver(to, sender, kind, Record(window, WM_LBUTTONUP, point, token));
}

int ForgeRecords(const std::string& mode) {
  HWND taskbar = FindWindowW(L"HHTaskBar", nullptr);
  HWND relayWindow = FindWindowExW(HWND_MESSAGE, nullptr, L"OrloSubclassRelay", nullptr);
  if (!taskbar || !relayWindow) return 2;
  HWND own = CreateWindowExW(0, L"STATIC", L"forger", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  HWND other = FindWindowW(L"DesktopExplorerWindow", nullptr);
  const relay::Token guesses[] = {0, 1, 0x0123456789ABCDEF};
  bool delivered = true;
  if (mode == "--forge-forwards") {
    for (relay::Token token : guesses) delivered &= DeliverTap(relayWindow, taskbar, relay::kForward, taskbar, token);
    delivered &= DeliverTap(relayWindow, own, relay::kForward, taskbar, 0);
    delivered &= DeliverTap(relayWindow, taskbar, relay::kForward, other, 0);
    DWORD_PTR answer = 0;
    for (relay::Token token : guesses)
      delivered &= SendMessageTimeoutW(taskbar, relay::RegisterMessage(), 0, static_cast<LPARAM>(token), SMTO_NORMAL,
                                       5000, &answer) != 0;
  } else {
    for (relay::Token token : guesses)
      delivered &= DeliverTap(taskbar, relayWindow, relay::kOwnHandling, taskbar, token);
    delivered &= DeliverTap(taskbar, own, relay::kOwnHandling, taskbar, 0);
  }
  return delivered ? 0 : 3;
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
  if (argc > 1 && std::string(argv[1]).rfind("--forge-", 0) == 0) return ForgeRecords(argv[1]);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
