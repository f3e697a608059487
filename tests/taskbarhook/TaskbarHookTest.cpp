// orlo's procedure on the system taskbar, in this process: over a stand-in
// taskbar of this process that records what reaches its own procedure (the
// close button by each CloseButton mode, taps and holds, windows with an OK
// button or without a title), and over the device's real taskbar through
// the relay (the taskbar's taps and menus close orlo's popup).
#include <gtest/gtest.h>

#include <vector>

#include "bar/core/AppState.h"
#include "bar/popup/PopupHost.h"
#include "bar/taskbar/TaskbarHook.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "support/DeviceHarness.h"
#include "platform/SystemWindows.h"

namespace {

using namespace std::chrono_literals;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Received> g_received;

// The stand-in's own handling: records the stylus and menu messages.
LRESULT CALLBACK StandInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_CANCELMODE:
    case WM_INITMENUPOPUP:
      g_received.push_back({message, wParam, lParam});
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool Got(UINT message) {
  for (const Received& r : g_received)
    if (r.message == message) return true;
  return false;
}

// A content that only has a size: enough for the popup to be shown.
class PlainContent : public orlo::PopupContent {
 public:
  void Attach(HWND, const RECT&) override {}
  void OnClosed() override { ++closed; }
  void Paint(HDC) override {}
  LRESULT HandleMessage(HWND, UINT, WPARAM, LPARAM) override { return 0; }
  SIZE GetPreferredSize() override { return {120, 100}; }
  LRESULT KeyDown(HWND, WPARAM, LPARAM) override { return 0; }
  int closed = 0;
};

HWND ShownPopup() {
  HWND popup = FindWindowW(kPopupWindowClass, nullptr);
  return popup && IsWindowVisible(popup) ? popup : nullptr;
}

class TaskbarHook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
    orlo::App().instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = StandInProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = platform::kSystemTaskbarClass;
    RegisterClassW(&wc);
  }

  void SetUp() override {
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
    g_received.clear();
  }

  void TearDown() override {
    orlo::ForgetPopupContent(&content);
    orlo::RemoveTaskbarHook();
    EXPECT_EQ(orlo::App().systemTaskbarProc, nullptr);
    if (standIn) DestroyWindow(standIn);
    orlo::App().systemTaskbar = nullptr;
    common::DestroySettings();
  }

  // A taskbar of this process, as high as the device's, never shown so the
  // device's programs keep the foreground.
  void HookStandIn() {
    RECT real{};
    GetClientRect(device->taskbar(), &real);
    standIn = CreateWindowExW(0, platform::kSystemTaskbarClass, L"", WS_POPUP, 0, 0, real.right, real.bottom, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(standIn, nullptr);
    Hook(standIn);
  }

  static void Hook(HWND taskbar) {
    orlo::App().systemTaskbar = taskbar;
    orlo::InstallTaskbarHook();
    ASSERT_NE(orlo::App().systemTaskbarProc, nullptr);
  }

  HWND StartInFront(DeviceProcess& process, const std::wstring& arguments = L"") {
    HWND window = device->StartSampleWindow(process, L"notes", arguments, true);
    EXPECT_EQ(GetForegroundWindow(), window);
    return window;
  }

  RECT Client() const {
    RECT client{};
    GetClientRect(standIn, &client);
    return client;
  }
  POINT CloseButtonCentre() const {
    RECT c = Client();
    return {c.right - c.bottom / 2, c.bottom / 2};
  }

  // A posted press, released at once or after the hold time; returns once
  // the release went through the hook.
  void Press(POINT at, bool hold) {
    const LPARAM lParam = MAKELPARAM(at.x, at.y);
    PostMessageW(standIn, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    if (hold) {
      WaitUntil([] { return Got(WM_LBUTTONDOWN) || Got(WM_MOUSEMOVE); }, 3s);
    }
    PostMessageW(standIn, WM_LBUTTONUP, 0, lParam);
    ASSERT_TRUE(WaitUntil([] { return Got(WM_LBUTTONUP); }, 5s));
  }

  // What the taskbar's own procedure got in place of the press: the press
  // itself, or a move with wParam 0 at the same point.
  static UINT PressAsReceived() { return g_received.empty() ? 0 : g_received.front().message; }

  std::unique_ptr<BootedDevice> device;
  HWND standIn = nullptr;
  PlainContent content;
};

TEST_F(TaskbarHook, TheCloseButtonFollowsTheModeForTapsAndHolds) {
  struct Case {
    int mode;
    bool hold;
    bool closes;
  } cases[] = {
      {0, false, false}, {0, true, false}, {1, false, false}, {1, true, true},
      {2, false, true},  {2, true, false}, {7, false, false}, {-1, true, false},
  };
  HookStandIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.hold ? ", held" : ", tapped"));
    common::GetSettings().SetCloseButton(c.mode);
    DeviceProcess notes;
    HWND window = StartInFront(notes);
    ASSERT_NE(window, nullptr);
    g_received.clear();
    const POINT at = CloseButtonCentre();
    Press(at, c.hold);
    ASSERT_FALSE(g_received.empty());
    const Received& first = g_received.front();
    if (c.closes) {
      EXPECT_EQ(first.message, static_cast<UINT>(WM_MOUSEMOVE)) << "the taskbar must not act on the tap too";
      EXPECT_EQ(first.wParam, 0u);
      EXPECT_EQ(first.lParam, MAKELPARAM(at.x, at.y));
      EXPECT_FALSE(Got(WM_LBUTTONDOWN));
      EXPECT_TRUE(notes.WaitForExit(5s)) << "the foreground program was not closed";
    } else {
      EXPECT_EQ(first.message, static_cast<UINT>(WM_LBUTTONDOWN));
      EXPECT_EQ(first.wParam, static_cast<WPARAM>(MK_LBUTTON));
      EXPECT_EQ(first.lParam, MAKELPARAM(at.x, at.y));
      EXPECT_FALSE(notes.WaitForExit(700ms)) << "the foreground program was closed";
    }
  }
}

TEST_F(TaskbarHook, OnlyTheSquareAtTheRightEndIsTheCloseButton) {
  HookStandIn();
  common::GetSettings().SetCloseButton(2);
  const RECT c = Client();
  struct Case {
    POINT at;
    bool closes;
  } cases[] = {
      {{c.right - c.bottom - 1, c.bottom / 2}, false},  // just left of the square
      {{5, c.bottom / 2}, false},                       // the title
      {{c.right - c.bottom, 0}, true},                  // its top left corner
      {{c.right - 1, c.bottom - 1}, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "at " << k.at.x << "," << k.at.y);
    DeviceProcess notes;
    ASSERT_NE(StartInFront(notes), nullptr);
    g_received.clear();
    Press(k.at, false);
    EXPECT_EQ(PressAsReceived(), static_cast<UINT>(k.closes ? WM_MOUSEMOVE : WM_LBUTTONDOWN));
    if (k.closes) EXPECT_TRUE(notes.WaitForExit(5s));
    else EXPECT_FALSE(notes.WaitForExit(500ms));
  }
}

// A window with an OK button keeps the taskbar's "ok"; one without a title
// is never closed by the button. Both reach the taskbar's own handling.
TEST_F(TaskbarHook, OkWindowsAndUntitledWindowsAreLeftToTheTaskbar) {
  HookStandIn();
  common::GetSettings().SetCloseButton(2);
  for (const wchar_t* arguments : {L"--ok", L"--title \"\""}) {
    SCOPED_TRACE(testing::Message() << "notes " << arguments);
    DeviceProcess notes;
    HWND window = device->StartSampleWindow(notes, L"notes", arguments, true);
    ASSERT_NE(window, nullptr);
    // The hook acts on the foreground window: one that was slow to come
    // forward is brought there.
    if (GetForegroundWindow() != window) SetForegroundWindow(window);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, 5s))
        << "the sample did not come forward\n" << testing_device::DescribeWindows();
    testing_device::Settle(window);
    g_received.clear();
    Press(CloseButtonCentre(), false);
    EXPECT_EQ(PressAsReceived(), static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_FALSE(notes.WaitForExit(700ms)) << "the hook closed it";
  }
}

TEST_F(TaskbarHook, TapsAndMenusOfTheTaskbarCloseThePopupAndGoOn) {
  HookStandIn();
  common::GetSettings().SetCloseButton(0);
  struct Case {
    UINT message;
    bool closes;
  } cases[] = {{WM_LBUTTONUP, true},  {WM_CANCELMODE, true}, {WM_INITMENUPOPUP, true},
               {WM_MOUSEMOVE, false}, {WM_LBUTTONDOWN, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "message " << c.message);
    ASSERT_TRUE(orlo::ShowPopup(orlo::GetPopupHost(), &content, 0, Client().bottom));
    ASSERT_NE(ShownPopup(), nullptr);
    content.closed = 0;
    g_received.clear();
    SendMessageW(standIn, c.message, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(Got(c.message)) << "the message must go on to the taskbar";
    EXPECT_EQ(ShownPopup() == nullptr, c.closes);
    EXPECT_EQ(content.closed, c.closes ? 1 : 0);
    orlo::CloseOpenPopup();
  }
}

// The device's own taskbar, another process's window: what the user does
// there reaches the hook through the relay.
TEST_F(TaskbarHook, WorkingWithTheDevicesTaskbarClosesThePopup) {
  Hook(device->taskbar());
  common::GetSettings().SetCloseButton(0);
  RECT client{};
  GetClientRect(device->taskbar(), &client);
  const LPARAM clock = MAKELPARAM(client.right - client.bottom * 2, client.bottom / 2);
  struct Case {
    const char* what;
    std::vector<UINT> posted;
    bool closes;
  } cases[] = {
      {"a tap on the clock", {WM_LBUTTONDOWN, WM_LBUTTONUP}, true},
      {"cancel mode", {WM_CANCELMODE}, true},
      {"a menu opening", {WM_INITMENUPOPUP}, true},
      {"the stylus passing", {WM_MOUSEMOVE}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(orlo::ShowPopup(orlo::GetPopupHost(), &content, 0, client.bottom));
    ASSERT_TRUE(WaitUntil([] { return ShownPopup() != nullptr; }, 2s));
    for (UINT message : c.posted) PostMessageW(device->taskbar(), message, 0, message == WM_INITMENUPOPUP ? 0 : clock);
    testing_device::Settle(device->taskbar());
    if (c.closes) {
      EXPECT_TRUE(WaitUntil([] { return ShownPopup() == nullptr; }, 3s));
    } else {
      EXPECT_FALSE(WaitUntil([] { return ShownPopup() == nullptr; }, 700ms));
    }
    orlo::CloseOpenPopup();
  }
}

}  // namespace
