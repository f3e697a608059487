// orlo: the tabbed panel, the popup content of square cells on tabs. The
// current tab's cells fill a grid that scrolls vertically with the stylus;
// a strip of tab buttons along the bottom switches tabs, and a plus sign
// after the last tab makes a new one. A tap on a cell runs it and closes the
// popup. The tabs come from the panel file, loaded on first use and kept for
// the life of the process.
#pragma once
#include <memory>

#include "bar/panel/CellFactory.h"
#include "bar/panel/MenuItemPainter.h"
#include "bar/panel/TabSet.h"
#include "bar/popup/ScrollView.h"

namespace orlo {

inline constexpr int kTabbedPanelTimerId = 200;

class TabbedPanel : public ScrollView {
 public:
  TabbedPanel();

  void Attach(HWND window, const RECT& rect) override;
  void OnClosed() override {}
  void Paint(HDC dc) override;
  SIZE GetPreferredSize() override;
  bool OnPenDown(int x, int y) override;
  void OnPenUp(int x, int y) override;
  void OnPenMove(int x, int y) override;
  void DrawRowMark(HDC /*dc*/, const RECT& /*row*/) override {}
  int GetRowCount() override { return 0; }
  MenuEntry* GetRow(int /*index*/) override { return nullptr; }
  bool OnLeft() override;
  void Activate() override { ClosePopup(); }
  int GetTimerId() override { return kTabbedPanelTimerId; }
  // A hold on a cell or an empty place: the cell menu (editing, to come).
  void ShowContextMenu(int /*x*/, int /*y*/) override {}
  void OnEnterForward() override {}
  void OnEnterBackward() override {}
  void OnMeasureItem(HWND window, LPARAM lParam) override;
  void OnDrawItem(HWND window, LPARAM lParam) override;
  // Keeps the offset in bounds of the grid area (the view without the strip).
  void AfterScroll() override;
  bool IsHotSpot(int /*x*/, int /*y*/) override { return false; }
  // A hold on a tab: the tab menu; a tap on an empty place: the add menu; a
  // tap in the strip beside the tabs: the properties of a new tab (editing,
  // to come).
  virtual void ShowTabMenu(int /*x*/, int /*y*/) {}
  virtual void ShowAddMenu(int /*x*/, int /*y*/) {}
  virtual void ShowNewTabProperties() {}

  // Loads the tab set when there is none; the first tab (or the default tab
  // for an empty set) becomes current.
  void EnsureLoaded();
  // Rows and content height from the current cells: one free row below the
  // last used one.
  void UpdateGridExtent();
  // The current tab's cell at a point of the grid; null elsewhere.
  Cell* CellAt(int x, int y) const;
  // The grid column and row of a point.
  POINT GridPosition(int x, int y) const;
  // The tab whose button spans x, or -1.
  int TabAt(int x) const;
  // Makes tab index current, keeping the scroll position of the tab left.
  void SelectTab(int index);
  // A cell's rectangle in the window at the current offset.
  RECT CellRect(const Cell& cell) const;

  int StripHeight() const { return tabSet_ ? tabSet_->stripHeight : 0; }
  int CellSize() const { return cellSize_; }
  int Rows() const { return rows_; }
  TabSet* Tabs() const { return tabSet_.get(); }
  CellList* CurrentCells() const { return currentCells_; }
  Cell* PressedCell() const { return pressedCell_; }

 private:
  void PaintTabStrip(HDC dc);
  void PaintCells(HDC dc);
  void MarkCell(HDC dc, const Cell* cell);
  void TakeTab(PanelTab& tab);
  MenuItemPainter& PainterForMenus();

  int rows_ = 1;
  int cellSize_;
  CellList* currentCells_ = nullptr;
  Cell* pressedCell_ = nullptr;
  Cell* movingCell_ = nullptr;
  MenuItemPainter menuPainter_;
  CellFactory factory_;
  std::unique_ptr<TabSet> tabSet_;
  bool menuOpen_ = false;
  bool tabPressed_ = false;
};

}  // namespace orlo
