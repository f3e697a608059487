// The command-button row hosted in a window of the test on the device: the
// icon row's cells, hit testing and activation with stylus messages, the
// keys, painting with its selection and separator lines, big icons; the
// labelled list's measuring, rows and hit testing, and, cut by the screen,
// its scrolling past the hold recogniser's slop (a wobbling press is still
// a tap), by keys and with its scroll indicator; the context menu and what
// its choices save in the settings.
#include <gtest/gtest.h>

#include "CommandRecorder.h"
#include <objbase.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bar/core/AppState.h"
#include "bar/commands/CommandButton.h"
#include "bar/commands/CommandButtonRow.h"
#include "bar/core/MenuFont.h"
#include "bar/items/TaskPanel.h"
#include "common/BarMessages.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "platform/TapAndHold.h"
#include "scrollview/ViewHost.h"
#include "support/DeviceHarness.h"

namespace {

using scrollview_test::ManualClock;
using scrollview_test::TestSkin;
using scrollview_test::ViewHost;

constexpr wchar_t kProgramFolder[] = L"C:\\Program Files\\ZovoDad\\";
// Today, close all and exit: safe to carry out in a test.
constexpr uint32_t kSafeButtons = 0x105;

class RowFixture : public ::testing::Test {
 protected:
  // Runs once for each suite built on the fixture. Initialising COM again on the same thread with
  // the same model only raises a count.
  static void SetUpTestSuite() {
    // The skin's images are decoded by the imaging factory.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    common::SetProgramFolder(kProgramFolder);
    common::GetLangTable().LoadLanguage(L"english.lang.txt");
  }
  void SetUp() override {
    ASSERT_TRUE(device.ok());
    common::GetSettings().tapTime = 0;
    // The settings are one object shared by the tests of the process, so the options are saved
    // before the next line changes them and put back in TearDown.
    savedOptions = common::GetSettings().barOptions->Options;
    SetBigIcons(false);
    orlo::RebuildMenuFont();
    // The settings as this test changes them are never saved into the
    // device's program folder.
    common::SetProgramFolder(kProgramFolder);
  }
  void TearDown() override { common::GetSettings().barOptions->Options = savedOptions; }

  static void SetBigIcons(bool on) {
    uint32_t& options = common::GetSettings().barOptions->Options;
    // Touches only the big-icon bit and leaves the other options as they were.
    options = on ? options | kOptionBigMenuIcons : options & ~kOptionBigMenuIcons;
  }
  static int SmallIcon() { return GetSystemMetrics(SM_CXSMICON); }

  // Members are destroyed in reverse order, so the device declared first outlives the skin and the
  // recorder's window.
  testing_device::BootedDevice device;
  ManualClock clock;
  TestSkin skin;
  commands_test::CommandRecorder panel;
  uint32_t savedOptions = 0;
};

using IconRow = RowFixture;

TEST_F(IconRow, CellsLieSideBySideAtLeastAnIconAndAMarginWide) {
  orlo::CommandButtonList list = orlo::BuildCommandButtons(panel.get(), kSafeButtons);
  orlo::CommandButtonRow row;
  row.SetItems(&skin, &list);
  ASSERT_EQ(row.GetRowCount(), 3);
  EXPECT_EQ(row.VisibleItem(0)->imageName, L"today.png");
  EXPECT_EQ(row.VisibleItem(1)->imageName, L"close_all.png");
  EXPECT_EQ(row.VisibleItem(2)->imageName, L"exit.png");
  // The skin's images are drawn at the screen's small icon size.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(row.VisibleItem(i)->GetSize().cx, SmallIcon());
  // With a small icon of 16 the cell is 22, which makes the row 3 * 22 + 3 = 69 wide and 22 high.
  const int cell = SmallIcon() + 6;
  const SIZE size = row.GetPreferredSize();
  EXPECT_EQ(size.cx, 3 * cell + 3);
  EXPECT_EQ(size.cy, cell) << "an image lower than the cell counts as the cell";

  ViewHost host(row, size);
  // With cells of 22, x from 0 to 21 is the first button, 22 to 43 the second and 44 to 65 the
  // third. 66 hits nothing although the row is 69 wide, because the extra 3 belong to no cell.
  // Going down, only 1 to 21 count.
  struct Case {
    int x, y, hit;
  } cases[] = {
      {0, 1, 0},         {cell - 1, cell - 1, 0}, {cell, 5, 1}, {2 * cell - 1, 5, 1}, {2 * cell, 5, 2},
      {3 * cell - 1, 5, 2}, {3 * cell, 5, -1},     {5, 0, -1},  // the top line is no cell's
      {5, cell, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(row.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
  row.selection = 1;
  // The rectangle leaves out the separator line at y 0, and its right and bottom edges are
  // exclusive, so it matches what HitTest accepts.
  RECT selected = row.GetSelectedRowRect();
  EXPECT_EQ(selected.left, cell);
  EXPECT_EQ(selected.right, 2 * cell);
  EXPECT_EQ(selected.top, 1);
  EXPECT_EQ(selected.bottom, cell);
}

TEST_F(IconRow, ATapCarriesOutTheButtonUnderTheStylus) {
  orlo::CommandButtonList list = orlo::BuildCommandButtons(panel.get(), kSafeButtons);
  orlo::CommandButtonRow row;
  row.SetItems(&skin, &list);
  ViewHost host(row, row.GetPreferredSize());
  const int cell = SmallIcon() + 6;
  // With cells of 22 this is x 55, y 11: the middle of the third cell, which is exit.
  host.Down(2 * cell + cell / 2, cell / 2);
  host.Up(2 * cell + cell / 2, cell / 2, 50);
  host.Settle();
  EXPECT_EQ(row.selection, 2);
  host.Down(cell + 3, 4);
  host.Up(cell + 3, 4, 50);
  host.Settle();
  // The recorder keeps the order of arrival: exit was tapped first, although it stands last in the
  // row.
  EXPECT_EQ(panel.Commands(), (std::vector<WPARAM>{CMD_EXIT, orlo::kCommandCloseAll}));

  // Past the last cell, and a press that ends on another cell: nothing.
  host.Down(3 * cell + 1, 4);
  host.Up(3 * cell + 1, 4, 50);
  // Pressed at x 25 in the second cell and released at 47 in the third: a button runs only if
  // press and release fall on the same one.
  host.Down(cell + 3, 4);
  host.Up(2 * cell + 3, 4, 50);
  host.Settle();
  // The recorder is never emptied, so a count still at 2 means that neither press added a command.
  EXPECT_EQ(panel.Commands().size(), 2u);
}

TEST_F(IconRow, KeysMoveAlongTheVisibleButtonsAndEnterCarriesOneOut) {
  orlo::CommandButtonList list = orlo::BuildCommandButtons(panel.get(), kSafeButtons);
  orlo::CommandButtonRow row;
  row.SetItems(&skin, &list);
  ViewHost host(row, row.GetPreferredSize());
  ASSERT_EQ(row.selection, 0) << "attached with the first button selected";
  host.Key(VK_RIGHT);
  host.Settle();
  EXPECT_EQ(row.selection, 1);
  // In a single row, down moves the same way as right.
  host.Key(VK_DOWN);
  host.Settle();
  EXPECT_EQ(row.selection, 2);
  // At either end the selection wraps round and the call returns false, so a caller can tell a
  // wrap from an ordinary step.
  EXPECT_FALSE(row.SelectNext()) << "past the last button";
  EXPECT_EQ(row.selection, 0);
  EXPECT_FALSE(row.SelectPrevious()) << "before the first button";
  EXPECT_EQ(row.selection, 2);
  host.Key(VK_LEFT);
  host.Settle();
  EXPECT_EQ(row.selection, 1);
  host.Key(VK_RETURN);
  host.Settle();
  EXPECT_EQ(panel.Commands(), (std::vector<WPARAM>{orlo::kCommandCloseAll}));

  // A button hidden while the row is open is passed over.
  row.selection = 0;
  // The button is hidden after SetItems chose the row's buttons, so it keeps its place: the next
  // one is still number 2, not 1, and stepping has to jump over it.
  row.VisibleItem(1)->visible = false;
  EXPECT_TRUE(row.SelectNext());
  EXPECT_EQ(row.selection, 2);
  EXPECT_TRUE(row.SelectPrevious());
  EXPECT_EQ(row.selection, 0);
}

TEST_F(IconRow, WithoutASelectionNothingIsCarriedOut) {
  orlo::CommandButtonList list = orlo::BuildCommandButtons(panel.get(), kSafeButtons);
  orlo::CommandButtonRow row;
  row.SetItems(&skin, &list);
  ViewHost host(row, row.GetPreferredSize());
  // No selection, one past the last of the three buttons, and far past it: the index has to be
  // checked at both ends before it is used.
  for (int selection : {-1, 3, 100}) {
    row.selection = selection;
    row.Activate();
  }
  EXPECT_TRUE(panel.Commands().empty());
  row.OnClosed();
  EXPECT_EQ(row.GetRowCount(), 0) << "a closed row forgets its buttons";
  // 0 was a valid selection a moment ago, but the row is now empty, so the check has to go by the
  // present number of buttons.
  row.selection = 0;
  row.Activate();
  EXPECT_TRUE(panel.Commands().empty());
}

TEST_F(IconRow, PaintsTheSelectedCellAndTheSeparatorLines) {
  orlo::CommandButtonList list = orlo::BuildCommandButtons(panel.get(), kSafeButtons);
  orlo::CommandButtonRow row;
  row.SetItems(&skin, &list);
  ViewHost host(row, row.GetPreferredSize());
  const int cell = SmallIcon() + 6;
  row.selection = 1;
  // With cells of 22 the selected cell spans x 22 to 43. The probes at 23,20 and 42,2 are two of
  // its corners; those at 1,20 and 45,20 lie in its neighbours.
  std::vector<COLORREF> image = host.Render();
  // Corners of the cells, away from the images.
  EXPECT_EQ(host.Pixel(image, cell + 1, cell - 2), TestSkin::kSelection);
  EXPECT_EQ(host.Pixel(image, 2 * cell - 2, 2), TestSkin::kSelection);
  EXPECT_NE(host.Pixel(image, 1, cell - 2), TestSkin::kSelection);
  EXPECT_NE(host.Pixel(image, 2 * cell + 1, cell - 2), TestSkin::kSelection);
  EXPECT_EQ(host.Pixel(image, 5, 0), TestSkin::kIndicator) << "the line along the top";
  EXPECT_NE(host.Pixel(image, 5, cell - 1), TestSkin::kIndicator);
  // The image sits in the middle of its cell: something other than the
  // selection is drawn there.
  EXPECT_NE(host.Pixel(image, cell + cell / 2, cell / 2), TestSkin::kSelection);

  // The three flags are read at each paint, so changing them needs no new SetItems.
  row.hasFocus = false;
  row.topLine = false;
  row.bottomLine = true;
  image = host.Render();
  // One pixel higher than the probe before, to keep clear of the line now drawn at the bottom of
  // the cell.
  EXPECT_NE(host.Pixel(image, cell + 1, cell - 3), TestSkin::kSelection) << "no highlight without the focus";
  EXPECT_NE(host.Pixel(image, 5, 0), TestSkin::kIndicator);
  EXPECT_EQ(host.Pixel(image, 5, cell - 1), TestSkin::kIndicator) << "the line along the bottom";
}

TEST_F(IconRow, BigIconsTakeTheBigImagesAndCells) {
  // The option has to be set before SetItems, which picks the images and with them the size of the
  // cells.
  SetBigIcons(true);
  orlo::CommandButtonList list = orlo::BuildCommandButtons(panel.get(), kSafeButtons);
  orlo::CommandButtonRow row;
  row.SetItems(&skin, &list);
  ASSERT_EQ(row.GetRowCount(), 3);
  orlo::CommandButton& exit = *row.VisibleItem(2);
  // A freshly built button has no image, so SetItems has fetched this one from the skin.
  ASSERT_NE(exit.image, nullptr);
  const std::wstring& path = exit.image->GetPath();
  EXPECT_EQ(path.substr(path.rfind(L'\\') + 1), L"big_exit.png");
  EXPECT_EQ(exit.GetSize().cx, GetSystemMetrics(SM_CXICON));
  // With a big icon of 32 the cell is 38 and the row 3 * 38 + 3 = 117 wide.
  const int cell = GetSystemMetrics(SM_CXICON) + 6;
  const SIZE size = row.GetPreferredSize();
  EXPECT_EQ(size.cx, 3 * cell + 3);
  EXPECT_EQ(size.cy, cell);
  ViewHost host(row, size);
  EXPECT_EQ(row.HitTest(2 * cell + 1, 3), 2);
  EXPECT_EQ(row.HitTest(2 * cell - 1, 3), 1);
}

TEST_F(IconRow, AButtonWithoutAnImageIsASmallIconSquare) {
  orlo::CommandButtonList list = orlo::BuildCommandButtons(panel.get(), kSafeButtons);
  orlo::CommandButtonRow row;
  row.SetItems(nullptr, &list);  // no skin, so no images
  EXPECT_EQ(row.VisibleItem(0)->GetSize().cx, SmallIcon());
  EXPECT_EQ(row.VisibleItem(0)->GetSize().cy, SmallIcon());
  // Cells are as wide as with images: for icons of 16 that is 3 * 22 + 3 = 69.
  EXPECT_EQ(row.GetPreferredSize().cx, 3 * (SmallIcon() + 6) + 3);
  orlo::CommandButtonRow empty;
  // A null list is accepted and counts as no buttons. Only the fixed 3 of the width remains, and
  // no point hits anything.
  empty.SetItems(&skin, nullptr);
  EXPECT_EQ(empty.GetRowCount(), 0);
  EXPECT_EQ(empty.GetPreferredSize().cx, 3);
  EXPECT_EQ(empty.HitTest(1, 1), -1);
}

using LabelledList = RowFixture;

TEST_F(LabelledList, RowsAreMeasuredFromTheirLabelsAndHitFromTheTop) {
  orlo::CommandButtonList list = orlo::BuildCommandButtons(panel.get(), kSafeButtons);
  orlo::LabelledCommandList view;
  view.SetItems(&skin, &list);
  ASSERT_EQ(view.GetRowCount(), 3);
  // The labelled list sets aside one icon's width at the left of every row, and no row is lower
  // than that icon.
  const int column = SmallIcon();
  int widest = 0;
  int total = 0;
  for (int i = 0; i < 3; ++i) {
    SIZE stored = view.VisibleItem(i)->GetStoredSize();
    EXPECT_GT(stored.cx, 0) << i;
    EXPECT_GE(stored.cy, column) << "a row is at least an icon high";
    // The list's width follows its widest label and its height the sum of the rows, as each row
    // has a height of its own.
    widest = std::max<int>(widest, stored.cx);
    total += stored.cy;
  }
  EXPECT_GT(view.VisibleItem(2)->storedWidth, view.VisibleItem(0)->storedWidth)
      << "\"Exit ZovoDad\" is wider than \"Today\"";
  const SIZE size = view.GetPreferredSize();
  // The widest label fits where it is drawn, right of the icon column, with
  // the scroll indicator (3) beside it; the popup's border takes 2 each way.
  EXPECT_EQ(size.cx, widest + column + 8 + 3 + 2);
  EXPECT_EQ(size.cy, total + 2);

  ViewHost host(view, size);
  const int h0 = view.VisibleItem(0)->storedHeight;
  const int h1 = view.VisibleItem(1)->storedHeight;
  // A row owns its top edge but not its bottom one: with two rows of 16, y 15 is the first, 16 the
  // second and 32 the third. Unlike the icon row, a point outside the rows gives the last row and
  // not -1.
  struct Case {
    int x, y, hit;
  } cases[] = {
      {1, 0, 0}, {size.cx - 1, h0 - 1, 0}, {1, h0, 1}, {1, h0 + h1, 2}, {1, total - 1, 2},
      {1, total + 40, 2},    // below the rows: the last one
      {size.cx + 10, 1, 2},  // right of the rows: no row, so the last one
  };
  for (const Case& c : cases) EXPECT_EQ(view.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
  view.selection = 1;
  RECT selected = view.GetSelectedRowRect();
  EXPECT_EQ(selected.top, h0);
  EXPECT_EQ(selected.bottom, h0 + h1);
  // The selected row reaches across the whole width, icon column and indicator included.
  EXPECT_EQ(selected.right, size.cx);

  view.OnEnterBackward();
  EXPECT_EQ(view.selection, 2) << "coming in from below selects the last row";

  // Two pixels below the second row's end, so inside the third row, exit.
  host.Down(4, h0 + h1 + 2);
  host.Up(4, h0 + h1 + 2, 50);
  host.Settle();
  EXPECT_EQ(panel.Commands(), (std::vector<WPARAM>{CMD_EXIT}));

  orlo::LabelledCommandList empty;
  empty.SetItems(&skin, nullptr);
  EXPECT_EQ(empty.HitTest(1, 1), -1);
  // Without rows the icon column is not counted either, which leaves 8 in all.
  EXPECT_EQ(empty.GetPreferredSize().cx, 3 + 3 + 2);
}

// The labelled list with big icons (the default) in a view cut by the
// screen: its last row is half out of sight. It notes the offset after
// every move of the pen that reaches it.
class CutLabelledList : public RowFixture {
 protected:
  class NotingList : public orlo::LabelledCommandList {
   public:
    void OnPenMove(int x, int y) override {
      // The list handles the move first, so the noted offset is the one this move led to. A move
      // that never reaches the list leaves no entry.
      LabelledCommandList::OnPenMove(x, y);
      offsetsAfterMoves.push_back(offsetY);
    }
    std::vector<int> offsetsAfterMoves;
  };

  void SetUp() override {
    RowFixture::SetUp();
    // Set before the items are given, so that the rows are measured with big icons.
    SetBigIcons(true);
    list = orlo::BuildCommandButtons(panel.get(), kSafeButtons);
    view.SetItems(&skin, &list);
    ASSERT_EQ(view.GetRowCount(), 3);
    size = view.GetPreferredSize();
    // With three rows of 32 the preferred height is 96 + 2 = 98. Taking off 16 leaves 82, so the
    // rows reach 14 pixels past the end of the view and the furthest offset is 82 - 96 = -14.
    size.cy -= view.VisibleItem(2)->storedHeight / 2;
    host = std::make_unique<ViewHost>(view, size);
  }
  // The middle of a row in the window, at the current offset.
  POINT Middle(int index) {
    // ItemRect already includes the scroll offset, so the point has to be asked for again after
    // the rows have moved.
    RECT row = view.ItemRect(index);
    return {(row.left + row.right) / 2, (row.top + row.bottom) / 2};
  }
  // Posts a press at a point, the moves (relative to the press point) and
  // the release at the last one, 50 ms after the press, and handles them.
  void Press(POINT at, const std::vector<POINT>& moves) {
    POINT last = at;
    host->Down(at.x, at.y);
    for (POINT move : moves) {
      // Each move counts from the press point and not from the move before: {0, s} then {0, -s}
      // swings over twice the slop while never leaving it.
      last = {at.x + move.x, at.y + move.y};
      host->Move(last.x, last.y);
    }
    host->Up(last.x, last.y, 50);
    host->Settle();
  }

  orlo::CommandButtonList list;
  NotingList view;
  SIZE size{};
  // Declared after the view, so it is destroyed first; the host works on that view.
  std::unique_ptr<ViewHost> host;
};

TEST_F(CutLabelledList, ScrollsAsFarAsItsRowsReach) {
  int rows = 0;
  for (int i = 0; i < 3; ++i) rows += view.VisibleItem(i)->storedHeight;
  EXPECT_EQ(view.contentHeight, rows);
  // Scrolling needs rows taller than the view. The tests below that expect movement depend on this
  // difference.
  EXPECT_GT(view.contentHeight, view.ViewHeight());
  EXPECT_EQ(view.offsetY, 0) << "it opens at its first row";
}

// The tap-and-hold recogniser takes moves within its slop out of the queue
// while it watches the press; once a move sideways has ended its watch, the
// list itself leaves the rows where they are until the pen has gone as far.
TEST_F(CutLabelledList, APressThatWobblesWithinTheHoldSlopLeavesTheRowsAndRunsItsButton) {
  // Taken from the platform and not written as a number, so the cases keep lying exactly on the
  // limit if it changes.
  const int s = platform::TapAndHoldSlop();
  struct Case {
    const char* what;
    // The first case stays within the slop throughout. The others start with a step of s + 1
    // sideways, after which only the list's own limit keeps the rows still, and a vertical
    // distance of exactly s must not pass it.
    std::vector<POINT> moves;
  } cases[] = {
      {"wobbling up and down by the slop", {{0, s}, {0, -s}, {0, 1}}},
      {"slipping sideways, then wobbling", {{s + 1, 0}, {0, s}, {0, -s}, {2, 1}}},
      {"slipping sideways and down by the slop", {{s + 1, s}}},
      {"creeping up to the slop", {{s + 1, 0}, {s + 1, -1}, {s + 1, -2}, {s + 1, -3}, {s + 1, -s}}},
  };
  for (const Case& c : cases) {
    view.offsetsAfterMoves.clear();
    // The recorder keeps the commands of earlier cases, so only what follows this count belongs to
    // the present one.
    const size_t before = panel.Commands().size();
    Press(Middle(1), c.moves);
    // Checks each move and not just the end, since rows that moved and came back would also finish
    // at 0.
    for (int offset : view.offsetsAfterMoves) EXPECT_EQ(offset, 0) << c.what << ": the rows moved";
    EXPECT_EQ(view.offsetY, 0) << c.what;
    // One copy, so that both iterators below belong to the same vector.
    const std::vector<WPARAM> commands = panel.Commands();
    EXPECT_EQ(std::vector<WPARAM>(commands.begin() + before, commands.end()),
              std::vector<WPARAM>{orlo::kCommandCloseAll})
        << c.what;
  }
}

TEST_F(CutLabelledList, APressThatGoesFurtherThanTheSlopScrollsTheRowsAndRunsNothing) {
  const int s = platform::TapAndHoldSlop();
  struct Case {
    const char* what;
    std::vector<POINT> moves;
    // The rows move by the pen's whole distance, not by what exceeds the slop: with a slop of 4, a
    // move of 5 up gives -5 and not -1.
    int offset;  // after the first move that scrolls
  } cases[] = {
      {"up by one more than the slop", {{0, -(s + 1)}, {0, 0}}, -(s + 1)},
      {"down by one more than the slop", {{0, s + 1}, {0, 0}}, s + 1},
      {"sideways, then up", {{s + 1, 0}, {s + 1, -(s + 1)}, {0, 0}}, -(s + 1)},
  };
  for (const Case& c : cases) {
    view.offsetsAfterMoves.clear();
    Press(Middle(1), c.moves);
    // Searches all the noted offsets because the wanted one is neither sure to be first nor last:
    // a sideways step may note a 0 before it, and the return to the start notes another after it.
    EXPECT_NE(std::find(view.offsetsAfterMoves.begin(), view.offsetsAfterMoves.end(), c.offset),
              view.offsetsAfterMoves.end())
        << c.what << ": the rows follow the pen";
    // The release can leave the rows in motion, so the offset is final only once that has run out.
    host->RunMotion(view);
    EXPECT_EQ(view.offsetY, 0) << c.what << ": released where it began, back at the first row";
    // The pen is lifted over the row it pressed, but a press that has scrolled stays a drag even
    // when it ends where it began.
    EXPECT_TRUE(panel.Commands().empty()) << c.what << ": a drag is no tap";
  }
}

TEST_F(CutLabelledList, ADragBringsTheLastRowIntoSightAndATapThereRunsIt) {
  const POINT from{6, size.cy - 4};
  // The press is 4 above the bottom, and the last move ends at (size.cy - 4) + (8 - size.cy) = 4
  // from the top. In a view of 82 that is 74 pixels of travel for 14 hidden ones, so the rows are
  // pulled well past their end.
  Press(from, {{0, -10}, {0, -30}, {0, 8 - size.cy}});
  host->RunMotion(view);
  EXPECT_EQ(view.offsetY, view.ViewHeight() - view.contentHeight) << "pulled past the end, it springs back to it";
  const RECT last = view.ItemRect(2);
  EXPECT_EQ(last.bottom, size.cy) << "the last row ends at the bottom of the view";
  // After scrolling, hit testing has to go by the moved rows: the last row's top edge belongs to
  // it and the pixel above to the second row.
  EXPECT_EQ(view.HitTest(6, last.top), 2);
  EXPECT_EQ(view.HitTest(6, last.top - 1), 1);
  EXPECT_TRUE(panel.Commands().empty());
  // The middle is worked out anew, since the row has moved since the view opened.
  Press(Middle(2), {});
  EXPECT_EQ(panel.Commands(), (std::vector<WPARAM>{CMD_EXIT}));
}

TEST_F(CutLabelledList, KeysScrollTheSelectedRowIntoSight) {
  // The furthest the rows can go, a negative number: -14 for three rows of 32 in a view of 82.
  const int end = view.ViewHeight() - view.contentHeight;
  ASSERT_EQ(view.selection, 0);
  host->Key(VK_DOWN);
  host->Settle();
  // Selecting scrolls only when it must: with rows of 32 the second one ends at 64, inside a view
  // of 82.
  EXPECT_EQ(view.offsetY, 0) << "the second row is in sight";
  host->Key(VK_DOWN);
  host->Settle();
  EXPECT_EQ(view.selection, 2);
  EXPECT_EQ(view.offsetY, end) << "the last row comes into sight at the bottom";
  EXPECT_EQ(view.GetSelectedRowRect().bottom, size.cy);
  host->Key(VK_DOWN);
  host->Settle();
  EXPECT_EQ(view.selection, 0);
  // Wrapping round moves the offset as well as the selection, here all the way from the end back
  // to the start.
  EXPECT_EQ(view.offsetY, 0) << "round to the first row, in sight at the top";
  host->Key(VK_UP);
  host->Settle();
  EXPECT_EQ(view.selection, 2);
  EXPECT_EQ(view.offsetY, end);
  // The first press selects the second row. With rows of 32 and an offset of -14 it lies at 18 to
  // 50 and is wholly in sight; only the second press has to scroll back.
  host->Key(VK_UP);
  host->Key(VK_UP);
  host->Settle();
  EXPECT_EQ(view.selection, 0);
  EXPECT_EQ(view.offsetY, 0) << "back up to the first row";
  view.OnEnterBackward();
  EXPECT_EQ(view.selection, 2);
  EXPECT_EQ(view.offsetY, end) << "entered from below, the last row is shown";
}

TEST_F(CutLabelledList, PaintsTheRowsWhereTheyAreScrolledAndTheScrollIndicator) {
  const int h2 = view.VisibleItem(2)->storedHeight;
  // The lowest point of the indicator's thumb: its closing edge.
  auto thumbBottom = [&](const std::vector<COLORREF>& image) {
    // Walks down the rightmost column and keeps the last hit, so the separator line at the top
    // cannot be taken for the thumb's end. -1 means that nothing of that colour was found.
    int lowest = -1;
    for (int y = 0; y < size.cy; ++y)
      if (host->Pixel(image, size.cx - 1, y) == TestSkin::kIndicator) lowest = y;
    return lowest;
  };
  view.selection = 1;
  std::vector<COLORREF> image = host->Render();
  EXPECT_EQ(host->Pixel(image, 1, view.ItemRect(1).top + 1), TestSkin::kSelection);
  // The indicator's line runs two pixels in from the edge, while the thumb is wide enough to reach
  // the edge column scanned above.
  EXPECT_EQ(host->Pixel(image, size.cx - 3, size.cy / 2), TestSkin::kIndicator) << "the indicator's line";
  const int thumbAtTheTop = thumbBottom(image);
  EXPECT_LT(thumbAtTheTop, size.cy - 3) << "the thumb shows the part in sight";

  host->Key(VK_DOWN);
  host->Settle();
  ASSERT_EQ(view.selection, 2);
  // Without this the pictures before and after would show the same scroll position, and the checks
  // below would prove nothing.
  ASSERT_LT(view.offsetY, 0);
  image = host->Render();
  EXPECT_EQ(host->Pixel(image, 1, size.cy - 1), TestSkin::kSelection) << "the last row at the bottom";
  // The last row fills the final h2 pixels of the view, from size.cy - h2 to size.cy - 1; both
  // ends are probed, then the pixel just above.
  EXPECT_EQ(host->Pixel(image, 1, size.cy - h2), TestSkin::kSelection);
  EXPECT_NE(host->Pixel(image, 1, size.cy - h2 - 1), TestSkin::kSelection) << "the row above it";
  // The separator belongs to the view and not to the first row, so it must not scroll away with
  // the rows.
  EXPECT_EQ(host->Pixel(image, 3, 0), TestSkin::kIndicator) << "the line along the top stays";
  EXPECT_GE(thumbBottom(image), size.cy - 3) << "the thumb has moved down to the end of the line";

  // Where all rows fit there is no indicator.
  orlo::LabelledCommandList whole;
  // Uses the same list, and so the same row sizes and width, but with the full preferred height;
  // the probed column is the one where the cut view had its line.
  whole.SetItems(&skin, &list);
  ViewHost wholeHost(whole, whole.GetPreferredSize());
  image = wholeHost.Render();
  EXPECT_NE(wholeHost.Pixel(image, size.cx - 3, size.cy / 2), TestSkin::kIndicator);
}

TEST_F(LabelledList, AMeasuredButtonKeepsItsSize) {
  orlo::CommandButtonList list = orlo::BuildCommandButtons(panel.get(), kSafeButtons);
  // Set before SetItems: a size that is already there is not measured again, even one smaller than
  // an icon. A changed label or font would therefore keep the old size until it is cleared.
  list[0]->storedWidth = 5;
  list[0]->storedHeight = 7;
  orlo::LabelledCommandList view;
  view.SetItems(&skin, &list);
  EXPECT_EQ(view.VisibleItem(0)->storedWidth, 5);
  EXPECT_EQ(view.VisibleItem(0)->storedHeight, 7);
}

TEST_F(LabelledList, PaintsLabelsRightOfTheIconColumnAndTheSelectedRow) {
  orlo::CommandButtonList list = orlo::BuildCommandButtons(panel.get(), kSafeButtons);
  orlo::LabelledCommandList view;
  view.SetItems(&skin, &list);
  const SIZE size = view.GetPreferredSize();
  ViewHost host(view, size);
  view.selection = 1;
  const std::vector<COLORREF> image = host.Render();
  const int h0 = view.VisibleItem(0)->storedHeight;
  const int h1 = view.VisibleItem(1)->storedHeight;
  // The row's bottom left and upper right are probed, away from the icon and the label, to show
  // that the highlight runs the full width.
  EXPECT_EQ(host.Pixel(image, 1, h0 + h1 - 1), TestSkin::kSelection);
  EXPECT_EQ(host.Pixel(image, size.cx - 1, h0 + 1), TestSkin::kSelection);
  // Where the texts are: white in the selected row, dark in the others,
  // never left of the icon column.
  const int textLeft = SmallIcon() + 8;
  // Starts at the far edge, so a picture without any text fails the upper bound below and does not
  // pass unnoticed.
  int leftmostText = size.cx;
  int selectedTextPixels = 0;
  for (int y = 0; y < size.cy; ++y) {
    for (int x = 0; x < size.cx; ++x) {
      COLORREF p = host.Pixel(image, x, y);
      bool inSelected = y >= h0 && y < h0 + h1;
      // Only pixels of the exact text colour count; blended edges of the letters are ignored,
      // which is why the bound below allows a few pixels of play. Each colour is looked for only
      // in the rows it belongs to.
      if ((inSelected && p == TestSkin::kSelectedText) || (!inSelected && p == TestSkin::kText)) {
        leftmostText = std::min(leftmostText, x);
        if (inSelected) ++selectedTextPixels;
      }
    }
  }
  EXPECT_GE(leftmostText, textLeft);
  EXPECT_LT(leftmostText, textLeft + 4) << "the labels start at the icon column";
  EXPECT_GT(selectedTextPixels, 10) << "the selected label is drawn in the selected text colour";
  EXPECT_EQ(host.Pixel(image, 3, 0), TestSkin::kIndicator) << "the line along the top";
}

// The settings of the context menu's choices go to a folder of the test.
class ContextMenu : public RowFixture {
 protected:
  void SetUp() override {
    RowFixture::SetUp();
    folder = L"C:\\orlo row test\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW((folder + L"settings").c_str(), nullptr);
    // Has to come after the base's SetUp, which points the program folder at the shipped one.
    common::SetProgramFolder(folder);
    // Saved in addition to what the base keeps, because the menu's choices change the button
    // options and the colours as well.
    savedTaskOptions = common::GetSettings().barOptions->taskPanel.options;
    savedCustomColors = common::GetSettings().GetCustomColorsInMenu();
  }
  void TearDown() override {
    common::Settings& settings = common::GetSettings();
    settings.barOptions->taskPanel.options = savedTaskOptions;
    settings.SetCustomColorsInMenu(savedCustomColors);
    // The path is worked out from the current program folder, so the file has to go before the
    // folder is set back. The directories follow from the inside out, since only empty ones can be
    // removed.
    DeleteFileW(common::SettingsFilePath().c_str());
    RemoveDirectoryW((folder + L"settings").c_str());
    RemoveDirectoryW(folder.c_str());
    common::SetProgramFolder(kProgramFolder);
    RowFixture::TearDown();
  }
  // The settings as a restarted program reads them.
  static std::unique_ptr<common::Settings> Saved() {
    // A second object loaded from the file, so a choice that changed only the settings in memory
    // does not pass for saved.
    auto saved = std::make_unique<common::Settings>();
    saved->LoadSettings();
    return saved;
  }
  std::wstring folder;
  uint32_t savedTaskOptions = 0;
  bool savedCustomColors = false;
};

TEST_F(ContextMenu, HidingTheSelectedButtonClearsItsBitAndTheNextOpeningLeavesItOut) {
  common::GetSettings().barOptions->taskPanel.options = kSafeButtons;
  orlo::CommandButtonList list = orlo::BuildCommandButtons(panel.get(), kSafeButtons);
  orlo::CommandButtonRow row;
  row.SetItems(&skin, &list);
  // The selection counts the row's visible buttons, so 2 is exit, which is number 7 in the full
  // list.
  row.selection = 2;  // exit
  row.RunContextCommand(orlo::kCommandRowHideSelected);
  EXPECT_FALSE(list[7]->visible);
  // 0x105 without 0x100 leaves 0x5: Today and close all.
  EXPECT_EQ(common::GetSettings().barOptions->taskPanel.options, kSafeButtons & ~0x100u);
  EXPECT_EQ(Saved()->barOptions->taskPanel.options, kSafeButtons & ~0x100u) << "saved at once";
  row.OnClosed();
  // The visible buttons are chosen when the items are given, so hiding takes a button out of the
  // row at the next opening.
  row.SetItems(&skin, &list);
  ASSERT_EQ(row.GetRowCount(), 2);
  EXPECT_EQ(row.VisibleItem(1)->imageName, L"close_all.png");

  // Showing it again: the menu's identifier is its list position + 1.
  row.RunContextCommand(8);
  EXPECT_TRUE(list[7]->visible);
  EXPECT_EQ(Saved()->barOptions->taskPanel.options, kSafeButtons);
  // Neither 0 nor 9 names a button: 0 would be place -1 and 9 is place 8 in a list whose last
  // place is 7.
  row.RunContextCommand(0);  // cancelled
  row.RunContextCommand(9);  // past the list
  EXPECT_EQ(Saved()->barOptions->taskPanel.options, kSafeButtons);
}

TEST_F(ContextMenu, TheViewChoicesFlipTheListOptionAndTheCustomColours) {
  orlo::CommandButtonList list = orlo::BuildCommandButtons(panel.get(), kSafeButtons);
  orlo::CommandButtonRow row;
  row.SetItems(&skin, &list);
  const uint32_t before = common::GetSettings().barOptions->Options;
  // The choice flips the bit, so picking it twice restores the options; the second check shows
  // that no other bit was touched on the way.
  row.RunContextCommand(orlo::kCommandRowToggleList);
  EXPECT_EQ(Saved()->barOptions->Options, before ^ kOptionCommandButtonsAsList);
  row.RunContextCommand(orlo::kCommandRowToggleList);
  EXPECT_EQ(Saved()->barOptions->Options, before);

  const bool colours = common::GetSettings().GetCustomColorsInMenu();
  row.RunContextCommand(orlo::kCommandRowToggleCustomColors);
  EXPECT_EQ(common::GetSettings().GetCustomColorsInMenu(), !colours);
  // The skin is told at once, so the open row can use the new colours without being reopened.
  EXPECT_EQ(skin.CustomColors(), !colours);
  EXPECT_EQ(Saved()->GetCustomColorsInMenu(), !colours);
}

// What the menu offered, read when it opens, then cancelled.
struct MenuItem {
  std::wstring text;
  UINT id;
  bool checked;
  bool submenu;
  int depth;
};
// Window procedures get no pointer from the test, so what NoteMenu sees and the procedure it
// passes messages on to are kept here.
std::vector<MenuItem> g_menu;
WNDPROC g_hostProc = nullptr;

void ReadMenu(HMENU menu, int depth) {
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
    wchar_t text[80] = {};
    // Built anew for each item, because GetMenuItemInfo writes the text's length back into cch,
    // which would shrink the room for the next text.
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_FTYPE;
    info.dwTypeData = text;
    info.cch = 80;
    GetMenuItemInfoW(menu, i, TRUE, &info);
    if (info.fType & MFT_SEPARATOR) {
      // A separator has no text, so a dash stands for it and its place in the order is checked
      // too.
      g_menu.push_back({L"-", 0, false, false, depth});
      continue;
    }
    g_menu.push_back({text, info.wID, (info.fState & MFS_CHECKED) != 0, info.hSubMenu != nullptr, depth});
    // The submenu is read right after its parent, so the flat list keeps the order in which the
    // menu would be read on the screen.
    if (info.hSubMenu) ReadMenu(info.hSubMenu, depth + 1);
  }
}

LRESULT CALLBACK NoteMenu(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Sent before the menu appears, with the menu in wParam. Only the first opening is noted:
  // ReadMenu has gone through the submenus already, and a later message would add them twice.
  if (message == WM_INITMENUPOPUP && g_menu.empty()) {
    ReadMenu(reinterpret_cast<HMENU>(wParam), 0);
    // Posted, not sent: the menu's own loop has to be running before it can be cancelled.
    PostMessageW(window, WM_CANCELMODE, 0, 0);
  }
  // The menu's owner hears this when the menu has nothing left to do, so a menu still open then is
  // ended and cannot hold the test.
  if (message == WM_ENTERIDLE) EndMenu();
  return CallWindowProcW(g_hostProc, window, message, wParam, lParam);
}

TEST_F(ContextMenu, OffersHideTheHiddenButtonsAndTheViewChoices) {
  orlo::CommandButtonList list = orlo::BuildCommandButtons(panel.get(), kSafeButtons);
  orlo::CommandButtonRow row;
  row.SetItems(&skin, &list);
  ViewHost host(row, row.GetPreferredSize());
  // Must be empty before the menu opens, as NoteMenu reads nothing while entries are left.
  g_menu.clear();
  g_hostProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(host.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NoteMenu)));
  row.selection = 1;
  const bool customColours = common::GetSettings().GetCustomColorsInMenu();
  EXPECT_EQ(row.TrackContextMenu(4, 4), 0u) << "cancelled";
  // The host gets its own procedure back before the results are checked, so a failed ASSERT cannot
  // leave NoteMenu in place.
  SetWindowLongPtrW(host.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_hostProc));

  std::vector<std::wstring> shown;
  // Two spaces for each level turn the nesting into text, so one comparison covers texts, order
  // and depth.
  for (const MenuItem& item : g_menu) shown.push_back(std::wstring(item.depth * 2, L' ') + item.text);
  const std::vector<std::wstring> expected = {
      L"Hide", L"-", L"Add", L"  Soft reset", L"  Rotate left", L"  Portrait", L"  Rotate right", L"  Options",
      L"-", L"View", L"  Use background image", L"  Show as list"};
  ASSERT_EQ(shown, expected);
  EXPECT_EQ(g_menu[0].id, orlo::kCommandRowHideSelected);
  // Identifiers follow the full list and not the offered entries: soft reset is the first one
  // under Add, but stands third among the eight buttons.
  EXPECT_EQ(g_menu[3].id, 3u) << "the soft reset is the third button";
  EXPECT_EQ(g_menu[7].id, 7u);
  EXPECT_EQ(g_menu[10].id, orlo::kCommandRowToggleCustomColors);
  // The entry is worded the other way round from the setting: it is ticked while custom colours
  // are off.
  EXPECT_EQ(g_menu[10].checked, !customColours);
  EXPECT_EQ(g_menu[11].id, orlo::kCommandRowToggleList);
  EXPECT_EQ(g_menu[11].checked, (common::GetSettings().barOptions->Options & kOptionCommandButtonsAsList) != 0);

  // Everything shown and nothing selected: only the view choices.
  orlo::CommandButtonList all = orlo::BuildCommandButtons(panel.get(), 0x1FD);
  row.SetItems(&skin, &all);
  row.selection = -1;
  g_menu.clear();
  g_hostProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(host.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NoteMenu)));
  row.TrackContextMenu(4, 4);
  SetWindowLongPtrW(host.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_hostProc));
  shown.clear();
  for (const MenuItem& item : g_menu) shown.push_back(std::wstring(item.depth * 2, L' ') + item.text);
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"View", L"  Use background image", L"  Show as list"}));
}

}  // namespace
