// The tap-and-hold recogniser on a real window of the test: run from the
// window's stylus-down handler, fed by stylus messages a helper thread posts
// (as the device's remote control does) and by real mouse input (SendInput).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/DeviceState.h"
#include "platform/Handles.h"
#include "platform/Registry.h"
#include "platform/TapAndHold.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using platform::kTapAndHoldHeld;
using platform::kTapAndHoldNone;
using testing_device::WaitUntil;

constexpr POINT kDown{60, 80};  // in the test window's client area

// A window whose stylus-down handler asks the recogniser, as the bar's
// panels do, and which notes what reaches it afterwards.
class StylusWindow {
 public:
  struct Seen {
    UINT message;
    POINT point;
  };

  StylusWindow() {
    static const ATOM atom = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
      wc.lpszClassName = L"TapAndHoldTestWindow";
      return RegisterClassW(&wc);
    }();
    EXPECT_NE(atom, 0);
    window_.reset(CreateWindowExW(WS_EX_TOPMOST, L"TapAndHoldTestWindow", L"Stylus", WS_POPUP | WS_VISIBLE, 10, 40,
                                  200, 200, nullptr, nullptr, GetModuleHandleW(nullptr), this));
    SetForegroundWindow(window_.get());
    UpdateWindow(window_.get());
  }

  HWND get() const { return window_.get(); }
  bool asked() const { return asked_; }
  int result() const { return result_; }
  std::chrono::milliseconds took() const { return took_; }
  const std::vector<Seen>& afterwards() const { return afterwards_; }
  bool sawUp() const {
    for (const Seen& s : afterwards_)
      if (s.message == WM_LBUTTONUP) return true;
    return false;
  }
  POINT screenPoint(POINT client) const {
    ClientToScreen(window_.get(), &client);
    return client;
  }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<StylusWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
      case WM_LBUTTONDOWN:
        if (self && !self->asked_) {
          auto start = std::chrono::steady_clock::now();
          platform::TapAndHoldRequest request{sizeof(request), window, p, platform::kTapAndHoldReport};
          self->result_ = platform::RecognizeTapAndHold(request);
          self->took_ = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
          self->asked_ = true;
        }
        return 0;
      case WM_MOUSEMOVE:
      case WM_LBUTTONUP:
        if (self && self->asked_) self->afterwards_.push_back({message, p});
        return 0;
      default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
  }

  platform::UniqueWindow window_;
  bool asked_ = false;
  int result_ = -1;
  std::chrono::milliseconds took_{0};
  std::vector<Seen> afterwards_;
};

// One step of a stylus script: after a pause, a message at an offset from
// the down point.
struct Step {
  int afterMs;
  UINT message;
  int dx = 0;
  int dy = 0;
};

class TapAndHold : public ::testing::Test {
 protected:
  void SetUp() override { SetHoldTime(0); }
  void TearDown() override { SetHoldTime(0); }

  // 0 removes the setting: the device default applies.
  static void SetHoldTime(DWORD ms) { ASSERT_TRUE(testing_device::SetHoldTime(ms) || ms == 0); }

  // Posts the stylus-down, then the script from a helper thread, while this
  // thread serves the window; returns when the window saw the release.
  static void PlayPosted(StylusWindow& window, const std::vector<Step>& script) {
    HWND target = window.get();
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kDown.x, kDown.y));
    std::thread poster([target, script] {
      for (const Step& step : script) {
        std::this_thread::sleep_for(std::chrono::milliseconds(step.afterMs));
        WPARAM keys = step.message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
        PostMessageW(target, step.message, keys, MAKELPARAM(kDown.x + step.dx, kDown.y + step.dy));
      }
    });
    bool done = WaitUntil([&] { return window.asked() && window.sawUp(); }, 10s);
    poster.join();
    ASSERT_TRUE(done) << "the window did not get its stylus messages";
  }
};

struct PostedCase {
  const char* name;
  DWORD holdTimeMs;  // 0: the device default
  std::vector<Step> script;
  int expected;
};

TEST_F(TapAndHold, PostedStylusMessages) {
  const int away = 30;  // well beyond the slop at either dpi
  const std::vector<PostedCase> cases = {
      {"quick tap", 0, {{0, WM_LBUTTONUP}}, kTapAndHoldNone},
      {"lifted after 150 ms", 0, {{150, WM_LBUTTONUP}}, kTapAndHoldNone},
      {"held for a second", 0, {{1000, WM_LBUTTONUP}}, kTapAndHoldHeld},
      {"held with a small wobble", 0,
       {{100, WM_MOUSEMOVE, 2, 0}, {100, WM_MOUSEMOVE, -2, 3}, {100, WM_MOUSEMOVE, 0, -3}, {700, WM_LBUTTONUP, 1, 1}},
       kTapAndHoldHeld},
      {"moved away while held", 0, {{100, WM_MOUSEMOVE, 0, away}, {900, WM_LBUTTONUP, 0, away}}, kTapAndHoldNone},
      {"moved sideways while held", 0, {{100, WM_MOUSEMOVE, away, 0}, {900, WM_LBUTTONUP, away, 0}}, kTapAndHoldNone},
      {"a second is too short for a hold time of 1.8 s", 1800, {{1000, WM_LBUTTONUP}}, kTapAndHoldNone},
      {"a hold time of 200 ms is reached in 600 ms", 200, {{600, WM_LBUTTONUP}}, kTapAndHoldHeld},
  };
  for (const PostedCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetHoldTime(c.holdTimeMs);
    StylusWindow window;
    PlayPosted(window, c.script);
    EXPECT_EQ(window.result(), c.expected);
    EXPECT_TRUE(window.sawUp()) << "the release stays for the window to handle";
  }
}

TEST_F(TapAndHold, ReturnsWhenTheStylusIsLiftedNotAtTheHoldTime) {
  SetHoldTime(3000);
  StylusWindow window;
  PlayPosted(window, {{100, WM_LBUTTONUP}});
  EXPECT_EQ(window.result(), kTapAndHoldNone);
  EXPECT_LT(window.took(), 2000ms) << "it waited for the hold time although the stylus was lifted";
}

TEST_F(TapAndHold, ReportsTheHoldWhileTheStylusIsStillDown) {
  SetHoldTime(300);
  StylusWindow window;
  PlayPosted(window, {{2500, WM_LBUTTONUP}});
  EXPECT_EQ(window.result(), kTapAndHoldHeld);
  EXPECT_GE(window.took(), 250ms) << "a hold was reported before the hold time";
  EXPECT_LT(window.took(), 2000ms) << "the hold was reported only when the stylus was lifted";
}

TEST_F(TapAndHold, AMoveThatEndsTheHoldReachesTheWindow) {
  StylusWindow window;
  PlayPosted(window, {{100, WM_MOUSEMOVE, 1, 1}, {100, WM_MOUSEMOVE, 0, 40}, {100, WM_LBUTTONUP, 0, 40}});
  EXPECT_EQ(window.result(), kTapAndHoldNone);
  ASSERT_FALSE(window.afterwards().empty());
  // The far move comes first: the caller drags or scrolls with it.
  EXPECT_EQ(window.afterwards().front().message, static_cast<UINT>(WM_MOUSEMOVE));
  EXPECT_EQ(window.afterwards().front().point.y, kDown.y + 40);
  EXPECT_EQ(window.afterwards().back().message, static_cast<UINT>(WM_LBUTTONUP));
}

TEST_F(TapAndHold, WithoutAPressInProgressReportsATapAtOnce) {
  // As from a keyboard activation: no stylus is down and none was posted.
  SetHoldTime(3000);
  StylusWindow window;
  WaitUntil([] { return false; }, 100ms);
  auto start = std::chrono::steady_clock::now();
  platform::TapAndHoldRequest request{sizeof(request), window.get(), kDown, platform::kTapAndHoldReport};
  EXPECT_EQ(platform::RecognizeTapAndHold(request), kTapAndHoldNone);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
}

TEST_F(TapAndHold, RefusesAMalformedRecord) {
  StylusWindow window;
  struct Bad {
    const char* name;
    platform::TapAndHoldRequest request;
  };
  const Bad cases[] = {
      {"size 0", {0, window.get(), kDown, platform::kTapAndHoldReport}},
      {"size short by one", {sizeof(platform::TapAndHoldRequest) - 1, window.get(), kDown, platform::kTapAndHoldReport}},
      {"no window", {sizeof(platform::TapAndHoldRequest), nullptr, kDown, platform::kTapAndHoldReport}},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    PostMessageW(window.get(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kDown.x, kDown.y));
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, window.get(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(platform::RecognizeTapAndHold(c.request), kTapAndHoldNone);
    PostMessageW(window.get(), WM_LBUTTONUP, 0, MAKELPARAM(kDown.x, kDown.y));
    WaitUntil([] { return false; }, 50ms);
  }
}

// Real input: SendInput at the window's screen point, in the device's
// virtual desktop.
class RealInput : public TapAndHold {
 protected:
  static void MoveTo(POINT screen) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof(in));
  }
  static void Button(bool down) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof(in));
  }
};

struct RealCase {
  const char* name;
  int holdForMs;
  int moveDy;  // moved this far after 100 ms, 0: not moved
  int expected;
};

TEST_F(RealInput, MouseDownAndUp) {
  const RealCase cases[] = {
      {"quick click", 30, 0, kTapAndHoldNone},
      {"held for a second", 1000, 0, kTapAndHoldHeld},
      {"moved away while held", 1000, 30, kTapAndHoldNone},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.name);
    StylusWindow window;
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window.get(); }, 3s));
    POINT at = window.screenPoint(kDown);
    MoveTo(at);
    WaitUntil([] { return false; }, 100ms);
    std::atomic<bool> finished{false};
    std::thread mouse([&] {
      Button(true);
      if (c.moveDy) {
        std::this_thread::sleep_for(100ms);
        MoveTo({at.x, at.y + c.moveDy});
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(c.holdForMs));
      Button(false);
      finished = true;
    });
    bool done = WaitUntil([&] { return finished && window.asked() && window.sawUp(); }, 10s);
    mouse.join();
    ASSERT_TRUE(done) << "the real click did not reach the window (asked " << window.asked() << ")";
    EXPECT_EQ(window.result(), c.expected);
  }
}

// A busy program takes the press from its queue only after the stylus was
// lifted: the press is judged by how long it lasted, not by when the
// program got to it. Nothing is handled while the stylus works. (A move
// while pressed is left out: Wine queues an injected move at the old point
// and reports the new one only after the release.)
TEST_F(RealInput, APressTakenFromTheQueueLateIsJudgedByItsTimes) {
  SetHoldTime(500);
  const RealCase cases[] = {
      {"a quick click", 50, 0, kTapAndHoldNone},
      {"held for a second", 1000, 0, kTapAndHoldHeld},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.name);
    StylusWindow window;
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window.get(); }, 3s));
    POINT at = window.screenPoint(kDown);
    MoveTo(at);
    WaitUntil([] { return false; }, 100ms);
    Button(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(c.holdForMs));
    Button(false);
    // The program is busy for longer than the hold time after the lift.
    std::this_thread::sleep_for(1200ms);
    ASSERT_TRUE(WaitUntil([&] { return window.asked() && window.sawUp(); }, 10s))
        << "the real click did not reach the window (asked " << window.asked() << ")";
    EXPECT_EQ(window.result(), c.expected);
  }
}

// A window of another thread, as the system taskbar is for the bar: its
// queue cannot be watched, so only the real button and cursor count.
class ForeignWindow {
 public:
  ForeignWindow() {
    thread_ = std::thread([this] {
      threadId_ = GetCurrentThreadId();
      window_ = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 10, 40, 200, 200, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
      created_ = true;
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
      DestroyWindow(window_);
    });
    while (!created_) std::this_thread::sleep_for(5ms);
  }
  ~ForeignWindow() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND get() const { return window_; }

 private:
  HWND window_ = nullptr;
  DWORD threadId_ = 0;
  std::atomic<bool> created_{false};
  std::thread thread_;
};

TEST_F(RealInput, OnAWindowOfAnotherThread) {
  SetHoldTime(1500);
  const RealCase cases[] = {
      {"lifted after 100 ms", 100, 0, kTapAndHoldNone},
      {"held for two seconds", 2000, 0, kTapAndHoldHeld},
      {"moved away while held", 2000, 30, kTapAndHoldNone},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.name);
    ForeignWindow window;
    ASSERT_NE(window.get(), nullptr);
    POINT at = kDown;
    ClientToScreen(window.get(), &at);
    MoveTo(at);
    Button(true);
    std::thread mouse([&] {
      if (c.moveDy) {
        std::this_thread::sleep_for(100ms);
        MoveTo({at.x, at.y + c.moveDy});
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(c.holdForMs));
      Button(false);
    });
    auto start = std::chrono::steady_clock::now();
    platform::TapAndHoldRequest request{sizeof(request), window.get(), kDown, platform::kTapAndHoldReport};
    int result = platform::RecognizeTapAndHold(request);
    auto took = std::chrono::steady_clock::now() - start;
    mouse.join();
    EXPECT_EQ(result, c.expected);
    if (c.expected == kTapAndHoldNone && !c.moveDy) {
      EXPECT_LT(took, 1200ms) << "it waited past the lift";
    }
  }

  // Without a real press nothing of that window's stylus can be seen: a tap.
  SetHoldTime(3000);
  ForeignWindow window;
  PostMessageW(window.get(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kDown.x, kDown.y));
  auto start = std::chrono::steady_clock::now();
  platform::TapAndHoldRequest request{sizeof(request), window.get(), kDown, platform::kTapAndHoldReport};
  EXPECT_EQ(platform::RecognizeTapAndHold(request), kTapAndHoldNone);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
}

}  // namespace
