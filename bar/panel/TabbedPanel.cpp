/*
 * Shows a scrolling grid of cells with a strip of tabs along the bottom edge, and handles the pen
 * on both. Attach loads the tab set once and makes a tab current; TakeTab and UpdateGridExtent
 * then set the cell list, cell size and content height that painting, hit testing and scrolling
 * share. A pen press remembers a cell or selects a tab, moves scroll the grid, and the release
 * decides between running the cell, opening a menu or dialog, and a flick. currentCells_ and
 * pressedCell_ point into the tab set without owning anything, so they must be renewed or cleared
 * before their targets go.
 */
#include "bar/panel/TabbedPanel.h"

#include <algorithm>

#include "bar/core/ModalLoop.h"
#include "common/appearance/CellPainter.h"
#include "common/appearance/Skin.h"
#include "platform/Handles.h"
#include "platform/SystemWindows.h"
#include "platform/TapAndHold.h"

namespace orlo {

namespace {

// A press that moves the grid more than this many pixels is a drag.
constexpr int kDragPixels = 3;

// A pen y above 65000 is a negative coordinate that lost its sign.
int UnwrapPenY(int y) { return y > 65000 ? y - 65535 : y; }

// The greatest row and column index of the cells, -1 without cells.
POINT GreatestIndices(const CellList& cells) {
  // Starting at -1 lets callers add 2 and get one row or column for an empty list.
  POINT most{-1, -1};
  for (const auto& cell : cells) {
    most.x = std::max(most.x, static_cast<LONG>(cell->GetColumn()));
    most.y = std::max(most.y, static_cast<LONG>(cell->GetRow()));
  }
  return most;
}

bool HeldAt(HWND window, int x, int y) {
  // The coordinates are the window's own, as the pen handlers receive them.
  platform::TapAndHoldRequest request{sizeof(request), window, {x, y}, platform::kTapAndHoldReport};
  return RecognizeHold(request) == platform::kTapAndHoldHeld;
}

}  // namespace

TabbedPanel::TabbedPanel() : cellSize_(GetSystemMetrics(SM_CXICON) + 13) {}

// The cells stay owned by the tab, so another tab has to be taken before this one is destroyed.
void TabbedPanel::TakeTab(PanelTab& tab) {
  currentCells_ = &tab.cells;
  cellSize_ = tab.cellSize;
}

void TabbedPanel::EnsureLoaded() {
  if (!tabSet_) {
    tabSet_ = LoadTabSet(factory_, kTabSetFolder, kTabSetFileName, common::GetSkin());
    if (tabSet_->tabs.empty()) {
      // The cell size set by the constructor serves the built-in tab; in the other branch the
      // loaded tab's size replaces it.
      TakeTab(BuildDefaultTab(*tabSet_, factory_, common::GetSkin(), cellSize_));
    } else {
      tabSet_->tabs.front()->selected = true;
      TakeTab(*tabSet_->tabs.front());
    }
  }
  // Runs on every call, not just on loading, as cells may have been added or removed since.
  UpdateGridExtent();
}

void TabbedPanel::UpdateGridExtent() {
  // The greatest index plus one is the number of rows in use; one more leaves an empty row where a
  // new cell can be put. Rows 0 to 2 give 4, or 180 pixels with cells of 45.
  rows_ = currentCells_ ? GreatestIndices(*currentCells_).y + 2 : 1;
  contentHeight = rows_ * cellSize_;
}

void TabbedPanel::Attach(HWND window_, const RECT& rect_) {
  ScrollView::Attach(window_, rect_);
  // A press or a move begun earlier does not carry over to the new window.
  pressedCell_ = nullptr;
  StopMoving();
  EnsureLoaded();
  // When everything fits there is nothing to scroll, and an old offset would leave cells out of
  // view.
  if (contentHeight <= ViewHeight()) offsetX = offsetY = 0;
}

SIZE TabbedPanel::GetPreferredSize() {
  if (!tabSet_) EnsureLoaded();
  int width = 0, height = 0;
  for (const auto& tab : tabSet_->tabs) {
    const POINT most = GreatestIndices(tab->cells);
    // Takes the largest need over all tabs, so the size does not change with the selected one. A
    // greatest column of 2 with cells of 45 asks for (2 + 2) * 45 = 180.
    width = std::max(width, static_cast<int>(most.x + 2) * tab->cellSize);
    height = std::max(height, static_cast<int>(most.y + 2) * tab->cellSize);
  }
  const int strip = StripHeight();
  height += strip;
  // The extra strip height is the width of the square field PaintTabStrip draws after the last
  // tab.
  width = std::max(width, tabSet_->totalTabWidth + strip);
  width = std::min(width, GetSystemMetrics(SM_CXSCREEN));
  RECT taskbar{};
  if (HWND bar = platform::FindSystemTaskbar()) GetClientRect(bar, &taskbar);
  // Without a taskbar its bottom is 0 and the full screen height is the limit.
  height = std::min(height, GetSystemMetrics(SM_CYSCREEN) - static_cast<int>(taskbar.bottom));
  return {width, height};
}

// Applies the vertical offset alone, as the grid does not scroll sideways. GridPosition is its
// inverse and must change along with it.
RECT TabbedPanel::CellRect(const Cell& cell) const {
  const int left = cell.GetColumn() * cellSize_;
  const int top = cell.GetRow() * cellSize_ + offsetY;
  return {left, top, left + cellSize_, top + cellSize_};
}

Cell* TabbedPanel::CellAt(int x, int y) const {
  // Cells scrolled beneath the strip must not answer to a press on the strip.
  if (tabSet_ && y >= rect.bottom - StripHeight()) return nullptr;
  if (!currentCells_ || cellSize_ <= 0) return nullptr;
  const POINT at = GridPosition(x, y);
  for (const auto& cell : *currentCells_)
    if (cell->GetRow() == at.y && cell->GetColumn() == at.x) return cell.get();
  return nullptr;
}

POINT TabbedPanel::GridPosition(int x, int y) const {
  if (cellSize_ <= 0) return {0, 0};
  // With cells of 45 and an offset of -90, a y of 10 lies in row (10 + 90) / 45 = 2.
  return {x / cellSize_, (y - offsetY) / cellSize_};
}

int TabbedPanel::TabAt(int x) const {
  if (!tabSet_) return -1;
  int left = 0;
  for (size_t index = 0; index < tabSet_->tabs.size(); ++index) {
    const int right = left + tabSet_->tabs[index]->width;
    // The edge between two tabs belongs to neither: with tabs 48 wide, x = 47 is tab 0, 48 gives
    // -1 and 49 is tab 1.
    if (x > left && x < right) return static_cast<int>(index);
    left = right;
  }
  return -1;
}

void TabbedPanel::SelectTab(int index) {
  if (!tabSet_ || index < 0 || index >= static_cast<int>(tabSet_->tabs.size())) return;
  auto selected = std::find_if(tabSet_->tabs.begin(), tabSet_->tabs.end(), [](const auto& tab) { return tab->selected; });
  // Choosing the current tab again keeps its scroll position; in a set where no tab is selected,
  // nothing happens.
  if (selected == tabSet_->tabs.end() || selected - tabSet_->tabs.begin() == index) return;
  PanelTab& old = **selected;
  old.selected = false;
  // Saved before the offsets are overwritten below, so that the tab comes back where it was left.
  old.scrollX = offsetX;
  old.scrollY = offsetY;
  PanelTab& tab = *tabSet_->tabs[static_cast<size_t>(index)];
  tab.selected = true;
  TakeTab(tab);
  UpdateGridExtent();
  // OnPenDown took the press offsets from the old tab, so they are replaced as well.
  offsetX = downOffsetX = tab.scrollX;
  offsetY = downOffsetY = tab.scrollY;
}

bool TabbedPanel::OnLeft() {
  ClosePopup();
  return false;
}

void TabbedPanel::Paint(HDC dc) {
  common::Skin* skin = GetAppearance();
  if (!skin) {
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT text = rect;
    DrawTextW(dc, L"Error. Skin is null.", -1, &text, DT_VCENTER);
    return;
  }
  const int strip = StripHeight();
  platform::UniqueRegion kept(CreateRectRgnIndirect(&rect));
  // GetClipRgn returns 1 when the device context had a clip region. Otherwise null is selected
  // later, which removes the clipping again.
  const bool hadClip = kept && GetClipRgn(dc, kept.get()) == 1;
  IntersectClipRect(dc, rect.left, rect.bottom - strip, rect.right, rect.bottom);
  PaintTabStrip(dc);
  // Back to the caller's clipping first: the strip's and the grid's rectangles do not overlap, so
  // intersecting one with the other would leave nothing to paint.
  SelectClipRgn(dc, hadClip ? kept.get() : nullptr);
  IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom - strip);
  // The marks are filled areas and must be painted before the cells, or they would cover the
  // pictures.
  MarkCell(dc, pressedCell_);
  MarkCell(dc, movingCell_);
  PaintCells(dc);
  SelectClipRgn(dc, hadClip ? kept.get() : nullptr);
}

void TabbedPanel::PaintTabStrip(HDC dc) {
  if (!tabSet_) return;
  common::Skin& skin = *GetAppearance();
  const int top = rect.bottom - StripHeight();
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  int x = 0;
  for (const auto& tab : tabSet_->tabs) {
    const int w = tab->width, h = tab->height;
    RECT text{x + 2, top, x + w - 2, top + h - 1};
    if (tab->selected) {
      platform::SelectScope pen(dc, skin.SeparatorPen());
      // The line follows the grid's lower edge, goes down and around the selected tab and on to
      // the right. The tab's top stays open, which joins it to the grid above.
      const POINT line[] = {{rect.left, top},          {rect.left + x, top},     {rect.left + x, top + h - 1},
                            {rect.left + x + w, top + h - 1}, {rect.left + x + w, top}, {rect.right, top}};
      Polyline(dc, line, 6);
    }
    if (tab->icon) {
      const SIZE size = tab->icon->GetSize();
      tab->icon->Draw(dc, x + (w - size.cx) / 2, top + (h - size.cy) / 2, common::kSmallIcon);
    } else if (tab->name) {
      SetTextColor(dc, skin.MenuTextColor());
      RECT measured = text;
      DrawTextW(dc, tab->name->c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK);
      // DT_VCENTER works for single lines only, so wrapped captions are centred by hand: a 47
      // pixel box with 17 pixels of text loses 15 at the top and 15 at the bottom.
      const int shrink = ((text.bottom - text.top) - (measured.bottom - measured.top)) / 2;
      text.top += shrink;
      text.bottom -= shrink;
      DrawTextW(dc, tab->name->c_str(), -1, &text, DT_CENTER | DT_WORDBREAK);
    }
    x += w;
    if (x >= rect.right) {
      // The strip is full: later tabs and the empty field would lie outside the view. The
      // background mode is restored on this way out too.
      SetBkMode(dc, oldMode);
      return;
    }
  }
  const int side = tabSet_->stripHeight;
  skin.GestureImages()->DrawEmpty(dc, RECT{x, top, x + side, top + side}, false);
  SetBkMode(dc, oldMode);
}

void TabbedPanel::MarkCell(HDC dc, const Cell* cell) {
  if (!cell) return;
  const RECT area = CellRect(*cell);
  platform::SelectScope brush(dc, GetAppearance()->MenuSelectedBackgroundBrush());
  platform::SelectScope pen(dc, GetStockObject(NULL_PEN));
  // Without an outline a rectangle leaves its right and bottom edge out.
  Rectangle(dc, area.left, area.top, area.right + 1, area.bottom + 1);
}

void TabbedPanel::PaintCells(HDC dc) {
  if (!currentCells_) return;
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetAppearance()->MenuTextColor());
  const RECT grid{rect.left, rect.top, rect.right, rect.bottom - StripHeight()};
  for (const auto& cell : *currentCells_) {
    const RECT area = CellRect(*cell);
    // Cells wholly outside the grid area cost nothing.
    if (PtInRect(&grid, POINT{area.left, area.top}) || PtInRect(&grid, POINT{area.right, area.bottom}))
      cell->Draw(dc, area);
  }
  SetBkMode(dc, oldMode);
}

bool TabbedPanel::OnPenDown(int x, int y) {
  StopScrolling();
  samples.clear();
  samples.push_back({MotionNow(), x, y});
  downOffsetX = offsetX;
  downOffsetY = offsetY;
  downPoint = {x, y};
  dragging = false;
  tabPressed_ = false;
  if (y <= rect.bottom - StripHeight()) {
    // Set before waiting for the hold, because the context menu and its painter depend on which
    // cell was pressed.
    pressedCell_ = CellAt(x, y);
    if (HeldAt(window, x, y)) {
      if (window) InvalidateRect(window, nullptr, FALSE);
      ShowContextMenu(x, y);
      pressedCell_ = nullptr;
      return true;
    }
    // Capture keeps moves and the release coming when the pen leaves the window during a drag;
    // OnPenUp gives it back.
    if (window) SetCapture(window);
    return false;
  }
  pressedCell_ = nullptr;
  const int tab = TabAt(x);
  if (tab != -1) {
    // The tab is selected and repainted before a hold is looked for, so the tab menu opens over
    // the tab that was pressed.
    SelectTab(tab);
    tabPressed_ = true;
    Repaint();
    if (HeldAt(window, x, y)) ShowTabMenu(x, y);
  }
  return true;
}

void TabbedPanel::OnPenMove(int x, int y) {
  if (tabPressed_) return;
  y = UnwrapPenY(y);
  if (contentHeight <= ViewHeight() - StripHeight()) return;
  offsetX = 0;
  // Counted from the press, not from the last move, so rounding or lost moves do not add up:
  // pressed at 100 with offset 0 and now at 80 gives -20.
  offsetY = downOffsetY - downPoint.y + y;
  samples.push_back({MotionNow(), x, y});
  // Stays set until the release, even if the pen returns to where it started, so a drag does not
  // end as a tap.
  if (std::abs(downOffsetY - offsetY) > kDragPixels) dragging = true;
  Repaint();
}

void TabbedPanel::OnPenUp(int x, int y) {
  if (window && GetCapture() == window) ReleaseCapture();
  if (tabPressed_) return;
  y = UnwrapPenY(y);
  if (!dragging) {
    if (y > rect.bottom - StripHeight()) {
      // Both ends of the tap must miss the tabs, so sliding off a tab onto the empty part opens
      // nothing.
      if (tabSet_ && TabAt(x) == -1 && TabAt(downPoint.x) == -1) ShowNewTabProperties();
    } else if (!pressedCell_) {
      ShowAddMenu(x, y);
    } else if (CellAt(x, y) == pressedCell_) {
      Cell* cell = pressedCell_;
      cell->Run(window, x, y);
      pressedCell_ = nullptr;
      ClosePopup();
    }
  } else {
    offsetY = downOffsetY - downPoint.y + y;
    // When no flick starts, nothing else would bring the offset back into range, so it is settled
    // at once.
    if (!scroller.StartFlick(window, samples)) AfterScroll();
  }
  dragging = false;
  Repaint();
}

void TabbedPanel::AfterScroll() {
  // The grid scrolls inside the view less the strip: the base rule, with
  // that height as the view's.
  const RECT whole = rect;
  // Lowered just for the base call; painting and hit testing take the strip's position from rect,
  // so it must be restored right after.
  rect.bottom -= StripHeight();
  ScrollView::AfterScroll();
  rect = whole;
}

// Measuring and drawing both ask here, so one menu gets the same painter for both as long as
// pressedCell_ and menuOpen_ stay unchanged while it shows.
MenuItemPainter& TabbedPanel::PainterForMenus() {
  if (pressedCell_ && !menuOpen_)
    if (MenuItemPainter* painter = pressedCell_->MenuPainter()) return *painter;
  return menuPainter_;
}

void TabbedPanel::OnMeasureItem(HWND window_, LPARAM lParam) {
  PainterForMenus().MeasureMenuItem(window_, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
}

void TabbedPanel::OnDrawItem(HWND window_, LPARAM lParam) {
  PainterForMenus().DrawMenuItem(window_, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
}

}  // namespace orlo
