// A stack of three hosted lists: layout, focus moves by keys and by the
// stylus, timers reaching the child that runs them, activation through the
// stack, its size, and painting each child inside its own area.
#include <gtest/gtest.h>

#include "ViewHost.h"
#include "bar/popup/ViewStack.h"
#include "platform/SystemWindows.h"

namespace scrollview_test {
namespace {

using orlo::ViewStack;

// One ViewHost attaches a ViewStack, which owns three TestLists and lays them out in the same
// window. Input is posted to that window or sent to it, and the stack decides which child gets it
// by focus, pen position or timer id. The tests then read each child's own notes to see who was
// reached and who was left alone. The fixture keeps plain pointers to the children, which are
// valid as long as the stack holds them.
constexpr SIZE kClient{160, 240};
constexpr int kRowHeight = 20;
constexpr int kX = 60;

class Stack : public ::testing::Test {
 protected:
  Stack() {
    // Each child gets its own timer id, because all timers arrive at the one shared window and the
    // id tells them apart.
    auto make = [this](int rows, int timerId) {
      auto list = std::make_unique<TestList>(rows, kRowHeight, &skin, timerId);
      // With wrapping off, a list at its end reports that it did not move, and the stack can then
      // go on to the next child.
      list->wrap = false;  // as the stacked lists of the bar
      return list;
    };
    auto t = make(3, 201), m = make(50, 202), b = make(2, 203);
    // The plain pointers are taken before ownership moves into the stack.
    top = t.get();
    middle = m.get();
    bottom = b.get();
    stack.SetChild(ViewStack::kTop, std::move(t));
    stack.SetChild(ViewStack::kMiddle, std::move(m));
    stack.SetChild(ViewStack::kBottom, std::move(b));
    // The host comes last, since its constructor attaches the stack and the layout needs the
    // children in place. It is also destroyed first.
    host = std::make_unique<ViewHost>(stack, kClient);
  }

  ManualClock clock;
  TestSkin skin;
  ViewStack stack{&skin};
  TestList* top;
  TestList* middle;
  TestList* bottom;
  std::unique_ptr<ViewHost> host;
};

TEST_F(Stack, TopAndBottomGetTheirHeightsTheMiddleTheRestAndTheFocus) {
  // Preferred heights: rows plus 2.
  EXPECT_EQ(top->rect.top, 0);
  // Three rows of 20 plus 2 give 62 and two rows give 42, which leaves the middle child 62 to 198
  // of the 240 pixels.
  EXPECT_EQ(top->rect.bottom, 62);
  EXPECT_EQ(bottom->rect.top, kClient.cy - 42);
  EXPECT_EQ(bottom->rect.bottom, kClient.cy);
  EXPECT_EQ(middle->rect.top, 62);
  EXPECT_EQ(middle->rect.bottom, kClient.cy - 42);
  for (TestList* child : {top, middle, bottom}) {
    EXPECT_EQ(child->rect.left, 0);
    EXPECT_EQ(child->rect.right, kClient.cx);
    EXPECT_EQ(child->window, host->get());
  }
  EXPECT_EQ(stack.FocusedChild(), middle);
  EXPECT_TRUE(middle->hasFocus);
  EXPECT_FALSE(top->hasFocus);
  EXPECT_FALSE(bottom->hasFocus);
  // The stack counts its filled slots as rows, not the rows of its children.
  EXPECT_EQ(stack.GetRowCount(), 3);
  EXPECT_EQ(top->scroller.timerId, 201);
}

TEST_F(Stack, DownAtTheEndOfAChildEntersTheNextOne) {
  middle->selection = 49;
  host->Key(VK_DOWN);
  host->Settle();
  EXPECT_EQ(stack.FocusedChild(), bottom);
  EXPECT_EQ(bottom->enteredForward, 1);
  EXPECT_TRUE(bottom->hasFocus);
  EXPECT_FALSE(middle->hasFocus);
  // Leaving a child does not clear its selection.
  EXPECT_EQ(middle->selection, 49);

  host->Key(VK_DOWN);  // row 0 to row 1 of the bottom child
  host->Settle();
  EXPECT_EQ(stack.FocusedChild(), bottom);
  EXPECT_EQ(bottom->selection, 1);

  host->Key(VK_DOWN);  // past the last child: round to the top one
  host->Settle();
  EXPECT_EQ(stack.FocusedChild(), top);
  EXPECT_EQ(top->enteredForward, 1);
  EXPECT_EQ(top->selection, 0);
}

TEST_F(Stack, UpAtTheStartOfAChildEntersThePreviousOne) {
  middle->selection = 0;
  host->Key(VK_UP);
  host->Settle();
  EXPECT_EQ(stack.FocusedChild(), top);
  EXPECT_EQ(top->enteredBackward, 1);
  // Entering backward selects the last of the three rows, so a further Up would walk through the
  // child from its end.
  EXPECT_EQ(top->selection, 2);
  top->selection = 0;
  host->Key(VK_UP);  // before the first child: round to the bottom one
  host->Settle();
  EXPECT_EQ(stack.FocusedChild(), bottom);
  EXPECT_EQ(bottom->enteredBackward, 1);
}

TEST_F(Stack, AnEmptySlotIsPassedOver) {
  // The stack gives up the list it owned, so the fixture's pointer is cleared as well and cannot
  // be used by mistake.
  stack.SetChild(ViewStack::kBottom, nullptr);
  bottom = nullptr;
  EXPECT_EQ(stack.GetRowCount(), 2);
  middle->selection = 49;
  host->Key(VK_DOWN);
  host->Settle();
  // The step from the middle skips the empty bottom slot and goes round to the top.
  EXPECT_EQ(stack.FocusedChild(), top);
  EXPECT_EQ(top->enteredForward, 1);
}

TEST_F(Stack, LeftAndRightStayInTheFocusedChild) {
  middle->selection = 0;
  // Up would enter the top child from this row. Left moves inside the child alone, and without
  // wrap the selection stays at 0.
  host->Key(VK_LEFT);
  host->Settle();
  EXPECT_EQ(stack.FocusedChild(), middle);
  EXPECT_EQ(middle->selection, 0);
  host->Key(VK_RIGHT);
  host->Settle();
  EXPECT_EQ(middle->selection, 1);
}

TEST_F(Stack, ThePenFocusesTheChildUnderItAndTapsThere) {
  // Posted positions are relative to the window, not to the child: 198 + 20 + 5 = 223 falls in row
  // 1, which covers 218 to 237. The same press moves the focus and begins the tap.
  int y = bottom->rect.top + kRowHeight + 5;  // the bottom child's second row
  host->Down(kX, y);
  host->Up(kX, y, 40);
  host->Settle();
  EXPECT_EQ(stack.FocusedChild(), bottom);
  EXPECT_TRUE(bottom->hasFocus);
  EXPECT_FALSE(middle->hasFocus);
  EXPECT_EQ(bottom->activated, std::vector<int>{1});
  EXPECT_TRUE(middle->activated.empty());
}

TEST_F(Stack, AFlickRunsOnTheTimerOfItsChild) {
  int y = middle->rect.top + 100;
  host->Down(kX, y);
  // Posted before settling, so the press is seen to move and does not become a hold.
  host->Move(kX, y - 40);
  host->Settle();
  // Time has to pass between the two moves to give the flick a speed: 20 pixels in 10 ms here.
  ManualClock::Advance(10);
  host->Move(kX, y - 60);
  host->Settle();
  host->Up(kX, y - 60);
  host->Settle();
  ASSERT_TRUE(middle->scroller.Running());
  host->RunMotion(*middle);
  EXPECT_FALSE(middle->steps.empty());
  // The pen itself moved the list by 60 pixels at most, so a lower offset shows that the motion
  // carried on after the release.
  EXPECT_LT(middle->offsetY, -60);
  // A child notes a step only for its own running timer, so empty notes show that the flick stayed
  // with the middle child.
  EXPECT_TRUE(top->steps.empty());
  EXPECT_TRUE(bottom->steps.empty());
  EXPECT_EQ(top->offsetY, 0);
}

TEST_F(Stack, EnterActivatesTheFocusedChildsSelection) {
  middle->selection = 4;
  host->Key(VK_RETURN);
  host->Settle();
  EXPECT_EQ(middle->activated, std::vector<int>{4});
  EXPECT_TRUE(middle->contextMenus.empty());
  EXPECT_TRUE(top->activated.empty());
}

TEST_F(Stack, OwnerDrawnMenuItemsGoToTheFocusedChild) {
  MEASUREITEMSTRUCT measure{};
  measure.CtlType = ODT_MENU;
  // Sent and not posted, because the structure is local to the test and the result is needed. A
  // result of 1 means the message was handled.
  EXPECT_EQ(SendMessageW(host->get(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), 1);
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_MENU;
  EXPECT_EQ(SendMessageW(host->get(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)), 1);
  EXPECT_EQ(middle->measureItems, 1);
  EXPECT_EQ(middle->drawItems, 1);
  EXPECT_EQ(top->measureItems + bottom->measureItems + top->drawItems + bottom->drawItems, 0);
}

TEST_F(Stack, ClosingReachesEveryChild) {
  int y = middle->rect.top + 100;
  host->Down(kX, y);
  host->Move(kX, y - 40);
  host->Settle();
  ManualClock::Advance(10);
  host->Move(kX, y - 60);
  host->Settle();
  host->Up(kX, y - 60);
  host->Settle();
  ASSERT_TRUE(middle->scroller.Running());
  // Called in the middle of a flick; the running motion has to stop, or its timer would go on
  // after the close.
  stack.OnClosed();
  EXPECT_FALSE(middle->scroller.Running());
}

TEST_F(Stack, PreferredSizeIsBoundedByTheScreenAndTheMaximumWidth) {
  const int screenW = GetSystemMetrics(SM_CXSCREEN);
  int below = GetSystemMetrics(SM_CYSCREEN);
  RECT taskbar{};
  // The taskbar's client height is taken off the screen height. Without a taskbar window the whole
  // screen counts.
  if (HWND bar = FindWindowW(platform::kSystemTaskbarClass, nullptr); bar && GetClientRect(bar, &taskbar)) below -= taskbar.bottom;
  // Heights: (3*20+2) + (50*20+2) + (2*20+2), each plus 1, bounded by the
  // screen below the system taskbar.
  SIZE size = stack.GetPreferredSize();
  // The rows are 80 wide, so the minimum width decides: 100 plus 2.
  EXPECT_EQ(size.cx, 102);
  // The children need 1109 pixels together, so the second bound applies on lower screens.
  EXPECT_EQ(size.cy, std::min(63 + 1003 + 43, below));

  middle->rows[0]->width = 2 * screenW;
  size = stack.GetPreferredSize();
  EXPECT_EQ(size.cx, screenW);
  // The narrower of the screen and maxWidth wins, and a maxWidth of 0 sets no limit of its own.
  stack.maxWidth = 150;
  EXPECT_EQ(stack.GetPreferredSize().cx, 150);
  stack.maxWidth = 0;
  EXPECT_EQ(stack.GetPreferredSize().cx, screenW);
}

TEST_F(Stack, EachChildPaintsOnlyInsideItsArea) {
  // The middle child's selected first row, scrolled half out of its area
  // towards the top child.
  middle->selection = 0;
  // Row 0 now reaches from 52 to 72 while its area starts at 62. The pixel at 64 must show the
  // highlight and the one at 60 must not.
  middle->offsetY = -10;
  std::vector<COLORREF> image = host->Render();
  int boundary = middle->rect.top;
  EXPECT_EQ(host->Pixel(image, 150, boundary + 2), TestSkin::kSelection);
  EXPECT_NE(host->Pixel(image, 150, boundary - 2), TestSkin::kSelection) << "the middle child painted over the top";
  // Only the focused child shows its selection.
  top->selection = 1;
  image = host->Render();
  // y 30 is the middle of the top child's row 1, which is selected but belongs to a child without
  // the focus.
  EXPECT_NE(host->Pixel(image, 150, kRowHeight + 10), TestSkin::kSelection);
}

}  // namespace
}  // namespace scrollview_test
