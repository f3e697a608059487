// orlo: the tabbed panel, the popup content of square cells on tabs. The
// current tab's cells fill a grid that scrolls vertically with the stylus;
// a strip of tab buttons along the bottom switches tabs, and a plus sign
// after the last tab makes a new one. A tap on a cell runs it and closes the
// popup. The tabs come from the panel file, loaded on first use and kept for
// the life of the process.
#pragma once
#include <memory>
#include <string>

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
  // A hold on a cell: the cell menu (properties, delete, move); on an
  // empty place the add menu.
  void ShowContextMenu(int x, int y) override;
  void OnEnterForward() override {}
  void OnEnterBackward() override {}
  void OnMeasureItem(HWND window, LPARAM lParam) override;
  void OnDrawItem(HWND window, LPARAM lParam) override;
  // Keeps the offset in bounds of the grid area (the view without the strip).
  void AfterScroll() override;
  bool IsHotSpot(int /*x*/, int /*y*/) override { return false; }
  // A hold on a tab: the tab menu (delete the tab, its properties); a tap
  // on an empty place: the add menu (a new cell of each kind there, or the
  // cell being moved); a tap in the strip beside the tabs: the properties
  // of a new tab. Each change is written to the panel file at once.
  // While one of these is still open (a dialog over the bar, say) a second
  // one does nothing, so nothing it works on can go away under it.
  virtual void ShowTabMenu(int x, int y);
  virtual void ShowAddMenu(int x, int y);
  virtual void ShowNewTabProperties() { EditTabProperties(-1); }

  // The tab properties dialog for tab index, or for a new tab (-1), which
  // is added and made current on OK.
  void EditTabProperties(int index);
  // Puts the cell being moved at the grid place of the point, in the
  // current tab; nothing while no cell is being moved.
  void DropMovingCell(int x, int y);
  // Writes the panel file; when that fails the old file stays and the user
  // is told. False then.
  bool SaveChanges();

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
  Cell* MovingCell() const { return movingCell_; }
  // The index of the current tab, -1 without one.
  int SelectedIndex() const;

 private:
  void PaintTabStrip(HDC dc);
  void PaintCells(HDC dc);
  void MarkCell(HDC dc, const Cell* cell);
  void TakeTab(PanelTab& tab);
  MenuItemPainter& PainterForMenus();
  // Editing steps behind the menus.
  UINT TrackPanelMenu(HMENU menu, int x, int y);
  void RunCellMenu(Cell& cell, int x, int y);
  void EditCell(Cell& cell);
  void DeleteCell(Cell& cell);
  void DeleteSelectedTab();
  void AddCell(UINT command, POINT place);
  void AppendCell(std::unique_ptr<Cell> cell);
  std::unique_ptr<Cell> ChooseShortcutCell(POINT place);
  std::unique_ptr<Cell> ChooseContactCell(POINT place);
  void StopMoving();
  void RedrawWindow();

  int rows_ = 1;
  int cellSize_;
  CellList* currentCells_ = nullptr;
  Cell* pressedCell_ = nullptr;
  Cell* movingCell_ = nullptr;
  PanelTab* movingSourceTab_ = nullptr;
  MenuItemPainter menuPainter_;
  CellFactory factory_;
  std::unique_ptr<TabSet> tabSet_;
  bool menuOpen_ = false;
  bool tabPressed_ = false;
  // An editing menu or dialog of the panel is open.
  bool editing_ = false;
  // The folder the file browser showed last when a shortcut was added.
  std::wstring browseFolder_;
};

}  // namespace orlo
