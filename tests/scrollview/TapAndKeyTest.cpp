// Taps, holds and keys on a hosted list: what is selected, what is
// activated, and how the keys keep the selection in sight.
#include <gtest/gtest.h>

#include "ViewHost.h"
#include "common/settings/Settings.h"
#include "platform/DeviceState.h"
#include "platform/Registry.h"
#include "platform/TapAndHold.h"

namespace scrollview_test {
namespace {

// Pen and key messages are posted to a ViewHost, Settle hands them to the list, and the test reads
// what TestList noted: its selection, activations and context menus. Press lengths come from the
// manual clock through the delay given to Up, while the hold test also waits in real time. The key
// tests set the list's state directly, send one key and compare selection and offset. The
// preferred size test needs no window at all.
constexpr SIZE kClient{160, 200};
constexpr int kRowHeight = 20;
constexpr int kX = 60;

// The y of the middle of a row while the list rests at the top.
constexpr int RowY(int row) { return row * kRowHeight + kRowHeight / 2; }

// The tapTime setting and the registry value outlive a test. TearDown resets both, also when an
// assertion has ended the test early, so the next test starts from the same state.
class Taps : public ::testing::Test {
 protected:
  void SetUp() override { common::GetSettings().tapTime = 0; }
  void TearDown() override {
    common::GetSettings().tapTime = 0;
    platform::RegDeleteValueOf(HKEY_LOCAL_MACHINE, platform::state::kDevice, platform::kTapAndHoldTimeValue);
  }
  ManualClock clock;
};

// A press activates when it lasts longer than tapTime and is lifted on the row where it began. The
// limit itself is excluded: with tapTime 150, a press of 150 ms does nothing and one of 151 ms
// activates.
struct TapCase {
  const char* name;
  int rows;
  int tapTime;     // the tapTime setting
  int downRow;     // where the pen goes down (a y past the rows when rows is small)
  int upRow;       // where it is lifted
  int pressMs;     // how long the press lasts
  bool activates;
};

TEST_F(Taps, ActivateOnlyWhatTheUserMeant) {
  const TapCase cases[] = {
      {"a tap on a row", 50, 0, 3, 3, 40, true},
      {"a tap as long as tapTime", 50, 150, 3, 3, 150, false},
      {"a tap just longer than tapTime", 50, 150, 3, 3, 151, true},
      {"a tap shorter than tapTime", 50, 150, 3, 3, 60, false},
      {"a tap that ends on another row", 50, 0, 3, 5, 40, false},
      {"a tap that ends on the next row of a short list", 4, 0, 1, 2, 40, false},
      {"a tap below the rows of a short list", 4, 0, 7, 7, 40, false},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    common::GetSettings().tapTime = c.tapTime;
    // A new list and window for each case, so notes and selection from one case cannot reach the
    // next.
    TestList list{c.rows, kRowHeight};
    ViewHost host{list, kClient};
    // Press and release are both queued before Settle. Settling in between would leave the press
    // held and let it turn into a hold.
    host.Down(kX, RowY(c.downRow));
    host.Up(kX, RowY(c.upRow), c.pressMs);
    host.Settle();
    // The selection is made by the press, whether or not the release activates. Row 7 of a
    // four-row list is empty space, so the selection stays -1.
    EXPECT_EQ(list.selection, c.downRow < c.rows ? c.downRow : -1) << "the press selects the row under it";
    if (c.activates) {
      // The size is asserted first because the next line reads element 0.
      ASSERT_EQ(list.activated.size(), 1u);
      EXPECT_EQ(list.activated[0], c.downRow);
    } else {
      EXPECT_TRUE(list.activated.empty());
    }
    EXPECT_TRUE(list.contextMenus.empty());
  }
}

TEST_F(Taps, AHoldOpensTheContextMenuInstead) {
  // The hold time has to be in the registry before the pen goes down.
  ASSERT_TRUE(platform::RegWriteDword(HKEY_LOCAL_MACHINE, platform::state::kDevice, platform::kTapAndHoldTimeValue,
                                      300));
  TestList list{50, kRowHeight};
  ViewHost host{list, kClient};
  host.Down(kX, RowY(4));
  // The recogniser waits in real time, which the manual clock does not follow, so the wait is
  // measured with GetTickCount.
  DWORD before = GetTickCount();
  host.Settle();  // the press is held: the recogniser reports it after 300 ms
  // The bound is 50 ms under the hold time to allow for the coarse steps of GetTickCount.
  EXPECT_GE(GetTickCount() - before, 250u);
  ASSERT_EQ(list.contextMenus.size(), 1u);
  EXPECT_EQ(list.contextMenus[0].x, kX);
  EXPECT_EQ(list.contextMenus[0].y, RowY(4));
  EXPECT_EQ(list.selection, 4);
  // With tapTime 0 a press this long would count as a tap, so only the hold that was reported can
  // keep the release from activating.
  ManualClock::Advance(500);
  host.Up(kX, RowY(4));
  host.Settle();
  EXPECT_TRUE(list.activated.empty()) << "the release after a hold activated the row";

  // The next plain tap activates again.
  host.Down(kX, RowY(2));
  host.Up(kX, RowY(2), 50);
  host.Settle();
  EXPECT_EQ(list.activated, std::vector<int>{2});
}

// The list is declared before the host, which attaches it on construction and is destroyed first,
// so the window never outlives its content.
class Keys : public ::testing::Test {
 protected:
  ManualClock clock;
  TestList list{50, kRowHeight};  // 1000 pixels in a view of 200
  ViewHost host{list, kClient};
};

struct KeyCase {
  const char* name;
  bool wrap;
  int selection, offsetY;  // before
  UINT key;
  int expectedSelection, expectedOffset;
};

TEST_F(Keys, SelectWrapAndKeepTheSelectionInSight) {
  const int end = kClient.cy - 50 * kRowHeight;  // the last row at the bottom
  // Row 10 covers 200 to 220. At offset 0 it lies 20 pixels below the view and the offset becomes
  // -20; at -10 it overlaps by 10 and ends at -20 too. Going up, row 9 starts at 180, so at offset
  // -200 it is 20 pixels above the view and the offset becomes -180.
  const KeyCase cases[] = {
      {"down", true, 0, 0, VK_DOWN, 1, 0},
      {"right is down", true, 0, 0, VK_RIGHT, 1, 0},
      {"down below the view scrolls by the overlap", true, 9, 0, VK_DOWN, 10, -20},
      {"down into a half-hidden row", true, 9, -10, VK_DOWN, 10, -20},
      {"down on the last row wraps to the top", true, 49, end, VK_DOWN, 0, 0},
      {"down on the last row without wrap stays", false, 49, end, VK_DOWN, 49, end},
      {"up", true, 5, 0, VK_UP, 4, 0},
      {"left is up", true, 5, 0, VK_LEFT, 4, 0},
      {"up above the view scrolls by a row", true, 10, -200, VK_UP, 9, -180},
      {"up on the first row wraps to the last, in sight", true, 0, 0, VK_UP, 49, end},
      {"up on the first row without wrap stays", false, 0, 0, VK_UP, 0, 0},
      {"down with no selection selects the first row", true, -1, 0, VK_DOWN, 0, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one list, so each sets wrap, selection and offset anew and does not depend
    // on the case before it.
    list.wrap = c.wrap;
    list.selection = c.selection;
    list.offsetY = c.offsetY;
    host.Key(c.key);
    host.Settle();
    EXPECT_EQ(list.selection, c.expectedSelection);
    EXPECT_EQ(list.offsetY, c.expectedOffset);
    RECT row = list.GetSelectedRowRect();
    EXPECT_GE(row.bottom, 1) << "the selection is out of sight above";
    EXPECT_LE(row.top, kClient.cy - 1) << "the selection is out of sight below";
  }
}

// The answer is false when the selection is at an end and may not wrap; it then stays as it was. A
// wrap counts as a move.
TEST_F(Keys, SelectNextAnswersWhetherItMoved) {
  list.wrap = false;
  list.selection = 49;
  EXPECT_FALSE(list.SelectNext());
  EXPECT_EQ(list.selection, 49);
  list.selection = 0;
  EXPECT_FALSE(list.SelectPrevious());
  list.wrap = true;
  EXPECT_TRUE(list.SelectPrevious());
  EXPECT_EQ(list.selection, 49);
  EXPECT_TRUE(list.SelectNext());
  EXPECT_EQ(list.selection, 0);
}

// Aligning the last row with the bottom would give 200 - 5 * 20 = +100 and push the rows down, so
// the offset has to be held at 0.
TEST_F(Keys, WrappingInAListShorterThanTheViewKeepsItAtRest) {
  TestList shortList{5, kRowHeight};
  ViewHost shortHost{shortList, kClient};
  shortList.selection = 0;
  shortHost.Key(VK_UP);
  shortHost.Settle();
  EXPECT_EQ(shortList.selection, 4);
  EXPECT_EQ(shortList.offsetY, 0);
}

TEST_F(Keys, EnterActivatesTheSelectionAndOtherKeysAreNotHandled) {
  list.selection = 7;
  host.Key(VK_RETURN);
  host.Settle();
  EXPECT_EQ(list.activated, std::vector<int>{7});
  // KeyDown is called directly here because the result of a posted message is lost. Zero means the
  // key was not handled.
  EXPECT_EQ(list.KeyDown(host.get(), 'A', 0), 0);
  EXPECT_NE(list.KeyDown(host.get(), VK_DOWN, 0), 0);
}

TEST(PreferredSize, WidestRowAndAllRowsWithMargins) {
  struct Case {
    const char* name;
    std::vector<SIZE> rows;
    SIZE expected;
  };
  // The widest row of 150 gives 155, five more, while 60 falls back to 100 plus 2. Heights are the
  // sum plus 2, as in 20 + 22 + 2 = 44, and an empty list counts as 10 high before the 2 are
  // added.
  const Case cases[] = {
      {"no rows", {}, {102, 12}},
      {"narrow rows are at least 100 wide", {{40, 20}, {60, 22}}, {102, 44}},
      {"the widest row", {{150, 20}, {90, 20}, {120, 30}}, {155, 72}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestList list{0};
    for (SIZE r : c.rows) {
      auto entry = std::make_unique<orlo::MenuEntry>(nullptr, L"x");
      // Sizes are set by hand, so the menu font has no influence, and before AddRow, which adds up
      // the height.
      entry->width = r.cx;
      entry->height = r.cy;
      list.AddRow(std::move(entry));
    }
    SIZE size = list.GetPreferredSize();
    EXPECT_EQ(size.cx, c.expected.cx);
    EXPECT_EQ(size.cy, c.expected.cy);
  }
}

}  // namespace
}  // namespace scrollview_test
