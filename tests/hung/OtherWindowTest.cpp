// The calls on other programs' windows (platform/OtherWindow.h) made on a
// hung program's window: each returns within a bound, with what the system
// itself knows (the title, the foreground) or with no answer, and the hung
// program stays as it was. Each call runs on a thread of its own, so a call
// that waits for the program fails the test instead of stopping it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "hung/HungTesting.h"
#include "platform/Handles.h"
#include "platform/OtherWindow.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using testing_device::BootedDevice;
using testing_device::DescribeWindows;
using testing_device::DeviceProcess;

// A call returns within this, sends (which give up after their time-out)
// included. Wine takes a program for hung only once it has left its queue
// alone for 5 s, and on a loaded two-core machine its server has been seen
// to answer a call made just after the program stopped only 10-22 s later;
// a call that blocks never returns at all, which no bound lets through.
constexpr auto kBound = std::chrono::milliseconds(platform::kOtherWindowSendTimeoutMs) + 30s;

// One call on a thread of its own. The thread sets the event once the call
// has returned; the waiting is done with the system's own wait, as
// std::future's timed wait was seen under load to report a call that had
// long returned as still at work.
struct PendingCall {
  std::function<bool()> call;
  bool result = false;
  platform::UniqueHandle returned{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

// Calls that had not returned within the bound: the test waits for them
// once more before it ends, so that the process does not end under a call
// that is still at work.
std::vector<std::shared_ptr<PendingCall>>& LateCalls() {
  static std::vector<std::shared_ptr<PendingCall>> late;
  return late;
}

DWORD Milliseconds(std::chrono::milliseconds span) { return static_cast<DWORD>(span.count()); }

// Runs the call on a thread of its own; true when it returned within the
// bound and then said true. A call that never returns keeps its thread (and
// what it holds) until the process ends.
bool ReturnsTrueInTime(std::function<bool()> call) {
  auto pending = std::make_shared<PendingCall>();
  pending->call = std::move(call);
  if (!pending->returned) return false;
  auto* owned = new std::shared_ptr<PendingCall>(pending);
  platform::UniqueHandle thread(CreateThread(
      nullptr, 0,
      [](void* param) -> DWORD {
        std::unique_ptr<std::shared_ptr<PendingCall>> self(static_cast<std::shared_ptr<PendingCall>*>(param));
        (*self)->result = (*self)->call();
        SetEvent((*self)->returned.get());
        return 0;
      },
      owned, 0, nullptr));
  if (!thread) {
    delete owned;
    return false;
  }
  if (WaitForSingleObject(pending->returned.get(), Milliseconds(kBound)) == WAIT_OBJECT_0) return pending->result;
  LateCalls().push_back(pending);
  return false;
}

class CallsOnAHungWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device.ok());
    window = hung_test::StartHungSample(device, hung);
    ASSERT_NE(window, nullptr) << "the sample did not show or did not hang\n" << DescribeWindows();
  }

  BootedDevice device;
  DeviceProcess hung;
  HWND window = nullptr;
};

TEST_F(CallsOnAHungWindow, EachReturnsInBoundedTimeAndLeavesTheProgram) {
  const HWND w = window;
  const struct {
    const char* name;
    std::function<bool()> call;  // true when it did what it should
  } cases[] = {
      {"reading the title", [w] { return platform::WindowTitle(w, 64) == L"Notes"; }},
      {"telling whether it has a title", [w] { return platform::HasWindowTitle(w); }},
      {"a send, which has no reply", [w] { return !platform::SendUnlessHung(w, WM_NULL, 0, 0).has_value(); }},
      {"posting WM_CLOSE", [w] { return platform::PostMessageAnywhere(w, WM_CLOSE, 0, 0); }},
      // Wine only sends this one to another process: it goes unanswered.
      {"posting WM_SETTINGCHANGE", [w] { return !platform::PostMessageAnywhere(w, WM_SETTINGCHANGE, 0, 0); }},
      {"pushing it to the bottom", [w] { return platform::PushWindowToBottom(w); }},
      {"hiding it",
       [w] {
         platform::HideWindowSoon(w);
         return true;
       }},
      {"bringing it forward", [w] { return platform::BringWindowForward(w) && GetForegroundWindow() == w; }},
      {"activating it",
       [w] {
         platform::ActivateWindow(w);
         return GetForegroundWindow() == w;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(ReturnsTrueInTime(c.call));
    std::printf("%s: %.2f s\n", c.name,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  EXPECT_TRUE(hung.running());
  EXPECT_TRUE(IsWindow(window) && IsWindowVisible(window)) << "its thread never got to the requests";
  EXPECT_FALSE(hung_test::Answers(window, 200)) << "it answers again";
  for (const auto& late : LateCalls()) WaitForSingleObject(late->returned.get(), Milliseconds(kBound));
}

}  // namespace
