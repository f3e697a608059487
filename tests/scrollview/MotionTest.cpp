// Finger scrolling of a hosted list: dragging, spring-back from either end,
// flicks that decay per step and scale with the elapsed time, and what
// stops the motion.
#include <gtest/gtest.h>

#include <cmath>

#include "ViewHost.h"
#include "platform/DeviceState.h"
#include "platform/Registry.h"
#include "platform/TapAndHold.h"

namespace scrollview_test {
namespace {

constexpr SIZE kClient{160, 200};
constexpr int kRowHeight = 20;
constexpr int kRows = 50;                          // 1000 pixels of content
constexpr int kEnd = kClient.cy - kRows * kRowHeight;  // offset of the last row at the bottom
constexpr int kX = 60;

class Motion : public ::testing::Test {
 protected:
  ManualClock clock;
  TestList list{kRows, kRowHeight};
  ViewHost host{list, kClient};

  // Drags from fromY to toY and holds still there: the last two samples
  // fall on one millisecond, so the release gives no flick.
  void DragAndStop(int fromY, int toY) {
    host.Down(kX, fromY);
    host.Move(kX, toY);
    host.Settle();
    ManualClock::Advance(50);
    host.Move(kX, toY);
    host.Move(kX, toY);
    host.Settle();
    host.Up(kX, toY);
    host.Settle();
  }
};

struct SpringCase {
  const char* name;
  int startOffset;  // where the list rests before the drag
  int pull;         // pixels the pen moves down (negative: up)
  int stepMs;       // the time between two motion steps
  int restOffset;   // where the spring ends
  int minMs, maxMs; // how long it takes
};

TEST_F(Motion, PulledListsSpringBackAtTheirSpeed) {
  const SpringCase cases[] = {
      // Beyond 30 pixels: 0.25 % of the overshoot per ms, so about 400 ms.
      {"top, 40 px, 10 ms steps", 0, 40, 10, 0, 380, 420},
      {"top, 40 px, 5 ms steps", 0, 40, 5, 0, 380, 420},
      {"top, 40 px, 20 ms steps", 0, 40, 20, 0, 380, 420},
      {"top, 80 px", 0, 80, 10, 0, 380, 420},
      // Up to 30 pixels: 0.3 px/ms.
      {"top, 20 px", 0, 20, 10, 0, 60, 80},
      {"top, 30 px", 0, 30, 10, 0, 90, 110},
      // The end of the list springs back proportionally, also when slow.
      {"end, 40 px", kEnd, -40, 10, kEnd, 380, 440},
      {"end, 20 px", kEnd, -20, 10, kEnd, 380, 440},
  };
  for (const SpringCase& c : cases) {
    SCOPED_TRACE(c.name);
    list.offsetY = c.startOffset;
    list.steps.clear();
    host.stepMs = c.stepMs;
    DragAndStop(100 - c.pull / 2, 100 + c.pull - c.pull / 2);
    ASSERT_TRUE(list.scroller.Running()) << "no spring after the release";
    EXPECT_EQ(list.offsetY, c.startOffset + c.pull) << "the release moved the list";
    EXPECT_TRUE(list.scroller.springing);
    DWORD released = ManualClock::Now();
    host.RunMotion(list);
    EXPECT_EQ(list.offsetY, c.restOffset);
    EXPECT_FALSE(list.scroller.springing);
    ASSERT_FALSE(list.steps.empty());
    int took = static_cast<int>(list.steps.back().tick - released);
    EXPECT_GE(took, c.minMs);
    EXPECT_LE(took, c.maxMs);
    // Constant speed: no step is more than a pixel off the even pace.
    double speed = double(c.pull) / took;
    for (const TestList::Step& s : list.steps) {
      double expected = c.startOffset + c.pull - speed * double(s.tick - released);
      EXPECT_NEAR(s.offsetY, expected, std::abs(speed) * c.stepMs + 1.5);
    }
  }
}

TEST_F(Motion, SmallPullsSnapBack) {
  for (int pull : {4, 5, -4}) {
    SCOPED_TRACE(pull);
    list.offsetY = pull > 0 ? 0 : kEnd;
    // Out past the recogniser's slop first, then back to the small pull.
    host.Down(kX, 100);
    host.Move(kX, 140);
    host.Settle();
    ManualClock::Advance(50);
    host.Move(kX, 100 + pull);
    host.Move(kX, 100 + pull);
    host.Settle();
    host.Up(kX, 100 + pull);
    host.Settle();
    if (pull > 0) {
      EXPECT_EQ(list.offsetY, 0);
      EXPECT_FALSE(list.scroller.Running()) << "a snap needs no motion";
    } else {
      // Past the end there is no snap: a short spring brings it back.
      host.RunMotion(list);
      EXPECT_EQ(list.offsetY, kEnd);
    }
  }
}

TEST_F(Motion, DraggingFollowsThePenExactly) {
  list.offsetY = -300;
  host.Down(kX, 150);
  host.Move(kX, 110);
  host.Settle();
  EXPECT_EQ(list.offsetY, -340);
  EXPECT_TRUE(list.dragging);
  ManualClock::Advance(30);
  host.Move(kX, 170);
  host.Settle();
  EXPECT_EQ(list.offsetY, -280);
  ManualClock::Advance(30);
  host.Move(kX, 170);
  host.Move(kX, 170);
  host.Settle();
  host.Up(kX, 170);
  host.Settle();
  EXPECT_EQ(list.offsetY, -280);
  EXPECT_FALSE(list.scroller.Running()) << "a list at rest inside its bounds stays";
  EXPECT_FALSE(list.dragging);
  EXPECT_TRUE(list.activated.empty()) << "a drag is not a tap";
}

TEST_F(Motion, ContentShorterThanTheViewDoesNotScroll) {
  TestList shortList{5, kRowHeight};
  ViewHost shortHost{shortList, kClient, {0, 40}};
  shortHost.Down(kX, 30);
  shortHost.Move(kX, 90);
  shortHost.Settle();
  ManualClock::Advance(20);
  shortHost.Move(kX, 150);
  shortHost.Settle();
  EXPECT_EQ(shortList.offsetY, 0);
  EXPECT_FALSE(shortList.dragging);
  ManualClock::Advance(200);
  shortHost.Up(kX, 150);
  shortHost.Settle();
  EXPECT_EQ(shortList.offsetY, 0);
  EXPECT_FALSE(shortList.scroller.Running());
}

TEST_F(Motion, APassingPointerDoesNotScroll) {
  list.offsetY = -200;
  host.Down(kX, 100);
  host.Up(kX, 100);
  host.Settle();
  // A mouse moving over the list with no button down.
  PostMessageW(host.get(), WM_MOUSEMOVE, 0, MAKELPARAM(kX, 160));
  host.Settle();
  EXPECT_EQ(list.offsetY, -200);
}

// The flick's speed is the pen's last speed; each step moves by the speed
// times the time since the previous step, and the speed drops by 3 % a step.
TEST_F(Motion, AFlickDecaysThreePercentPerStepScaledByElapsedTime) {
  for (int stepMs : {10, 20}) {
    SCOPED_TRACE(stepMs);
    list.offsetY = -100;
    list.steps.clear();
    host.stepMs = stepMs;
    host.Down(kX, 150);
    host.Move(kX, 110);  // handled at the press's millisecond: no speed yet
    host.Settle();
    ManualClock::Advance(20);
    host.Move(kX, 130);  // 20 pixels up in 20 ms since the press
    host.Settle();
    host.Up(kX, 130);
    host.Settle();
    ASSERT_TRUE(list.scroller.Running()) << "no flick";
    EXPECT_FALSE(list.scroller.springing);
    EXPECT_DOUBLE_EQ(list.scroller.velocityY, -1.0);
    int start = list.offsetY;
    EXPECT_EQ(start, -120);
    host.RunMotion(list);
    EXPECT_FALSE(list.scroller.Running());

    double speed = -1.0;
    int previous = start;
    int moved = 0;
    for (size_t k = 0; k < list.steps.size(); ++k) {
      int step = list.steps[k].offsetY - previous;
      previous = list.steps[k].offsetY;
      if (step == 0) {
        EXPECT_EQ(k + 1, list.steps.size()) << "a step without motion ends the flick";
        EXPECT_GT(speed * stepMs, -1.0 - 1e-9);
        break;
      }
      EXPECT_NEAR(step, std::trunc(speed * stepMs), 1.0) << "step " << k;
      speed -= 0.03 * speed;
      moved += step;
    }
    // The flick ran for as many steps as it took the speed to fall below a
    // pixel per step.
    int expectedSteps = static_cast<int>(std::ceil(std::log(1.0 / stepMs) / std::log(0.97))) + 1;
    EXPECT_NEAR(static_cast<int>(list.steps.size()), expectedSteps, 2);
    EXPECT_EQ(list.offsetY, start + moved);
  }
}

TEST_F(Motion, TwoLastSamplesAtOneMillisecondGiveNoFlick) {
  list.offsetY = -300;
  host.Down(kX, 150);
  host.Move(kX, 110);
  host.Settle();
  ManualClock::Advance(20);
  host.Move(kX, 100);  // fast
  host.Move(kX, 90);   // the same millisecond
  host.Settle();
  host.Up(kX, 90);
  host.Settle();
  EXPECT_EQ(list.offsetY, -360);
  EXPECT_FALSE(list.scroller.Running());
}

TEST_F(Motion, AFlickPastTheEndSpringsBack) {
  for (int direction : {-1, +1}) {
    SCOPED_TRACE(direction);
    list.offsetY = direction < 0 ? kEnd + 60 : -60;
    host.Down(kX, 100);
    host.Move(kX, 100 + 40 * direction);
    host.Settle();
    ManualClock::Advance(10);
    host.Move(kX, 100 + 60 * direction);  // 6 px/ms towards the end
    host.Settle();
    host.Up(kX, 100 + 60 * direction);
    host.Settle();
    host.RunMotion(list);
    EXPECT_EQ(list.offsetY, direction < 0 ? kEnd : 0);
    EXPECT_FALSE(list.scroller.Running());
  }
}

TEST_F(Motion, ATapDuringASpringPutsTheListBack) {
  DragAndStop(60, 100);
  ASSERT_TRUE(list.scroller.springing);
  host.RunMotion(list, 10);
  ASSERT_GT(list.offsetY, 20);
  // The press stops the spring; the release without a drag restarts it.
  host.Down(kX, 150);
  host.Up(kX, 150);
  ManualClock::Advance(200);
  host.Settle();
  host.RunMotion(list);
  EXPECT_EQ(list.offsetY, 0);
}

TEST_F(Motion, ClosingThePopupStopsTheMotion) {
  list.offsetY = -100;
  host.Down(kX, 150);
  host.Move(kX, 110);
  host.Settle();
  ManualClock::Advance(10);
  host.Move(kX, 90);
  host.Settle();
  host.Up(kX, 90);
  host.Settle();
  ASSERT_TRUE(list.scroller.Running());
  list.OnClosed();
  EXPECT_FALSE(list.scroller.Running());
  int at = list.offsetY;
  for (int i = 0; i < 5; ++i) {
    Sleep(20);
    host.Settle();
  }
  EXPECT_EQ(list.offsetY, at);
}

}  // namespace
}  // namespace scrollview_test

namespace scrollview_test {
namespace {

// On the real clock and the real timer: the speed is pixels per real
// millisecond, so the spring cannot end sooner than its distance allows,
// and it ends (the bound above is only there to stop a stalled spring).
TEST(MotionOnTheRealClock, APullOf40SpringsBackInNoLessThan400Ms) {
  // On a busy machine the press may last longer than the usual hold time;
  // this test is about the spring, so a press is never taken for a hold.
  ASSERT_TRUE(platform::RegWriteDword(HKEY_LOCAL_MACHINE, platform::state::kDevice, platform::kTapAndHoldTimeValue,
                                      60000));
  struct HoldTimeBack {
    ~HoldTimeBack() {
      platform::RegDeleteValueOf(HKEY_LOCAL_MACHINE, platform::state::kDevice, platform::kTapAndHoldTimeValue);
    }
  } holdTimeBack;
  TestList list{kRows, kRowHeight};
  ViewHost host{list, kClient};
  host.stepMs = 0;
  // The pen rests at 120 over two samples on different milliseconds of the
  // real clock (samples of one millisecond are passed over), so the release
  // carries no speed.
  host.Down(kX, 80);
  host.Move(kX, 120);
  host.Settle();
  for (int rest = 0; rest < 2; ++rest) {
    Sleep(20);
    host.Move(kX, 120);
    host.Settle();
  }
  host.Up(kX, 120);
  host.Settle();
  ASSERT_EQ(list.offsetY, 40);
  ASSERT_TRUE(list.scroller.springing);
  DWORD released = GetTickCount();
  host.RunMotion(list);
  DWORD took = GetTickCount() - released;
  EXPECT_EQ(list.offsetY, 0);
  EXPECT_FALSE(list.scroller.Running());
  EXPECT_GE(took, 390u);
  EXPECT_LT(took, 3000u);
}

}  // namespace
}  // namespace scrollview_test
