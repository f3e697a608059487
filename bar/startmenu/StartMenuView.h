// orlo: the start menu's list: one folder of the menu tree at a time. A tap
// on a folder shows its contents below a back row (". ."), which leads up
// again; a tap on a program starts it and closes the popup. The view owns
// the tree and the icon loaders working on it.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "bar/popup/ScrollView.h"
#include "bar/startmenu/IconWorker.h"
#include "bar/startmenu/MenuItem.h"
#include "bar/startmenu/MenuTree.h"

namespace orlo {

class StartMenuView : public ScrollView {
 public:
  // Builds the tree from the current settings (see Rebuild).
  StartMenuView();
  // Cancels and waits for the icon loaders, then frees the tree.
  ~StartMenuView() override;

  // The tree again: the icon loaders are cancelled and waited for, the old
  // tree and back entry go, the new root is shown and its icons are loaded.
  void Rebuild();
  // The same from the given sources (tests, benchmarks).
  void Rebuild(const MenuSources& sources);
  // The rows of the folder: the back entry below the root, then its
  // children; the list at its top.
  void ShowFolder(MenuItem& folder);
  // Back to the root, at its top.
  void ShowRoot();
  // Sizes the popup window to the shown folder (never narrower while open)
  // and lays the view out below the recent row.
  void ResizeToContent();

  // As the list view; loaders still at work repaint this window when done.
  void Attach(HWND window, const RECT& rect) override;
  // The rows of the shown folder.
  int GetRowCount() override { return static_cast<int>(rows.size()); }
  MenuEntry* GetRow(int index) override;
  // The list's own width and height rules within the screen.
  SIZE GetPreferredSize() override;
  // Icon (or, without icons, a chevron on folders) and text.
  void DrawRow(HDC dc, MenuEntry& entry, const RECT& row) override;
  // Opens the selected folder, starts the selected entry, or goes back.
  void Activate() override;
  // Right opens a folder, Left goes up (closes at the root); Up and Down
  // stop at the ends.
  bool OnLeft() override;
  bool OnRight() override;
  bool OnDown() override;
  bool OnUp() override;

  // The folder shown now.
  MenuItem* ShownFolder() const { return navigationStack.empty() ? nullptr : navigationStack.back(); }
  // Cancels every icon loader and waits until they have ended.
  void StopIconWorkers();
  // Forgets loaders that have ended.
  void ReapIconWorkers();
  size_t IconWorkerCount() const { return workers_.size(); }

  std::unique_ptr<MenuItem> root;
  std::vector<MenuItem*> navigationStack;
  std::vector<MenuEntry*> rows;
  std::unique_ptr<MenuItem> backEntry;
  // The recent-programs row above the list, when shown (sizing only).
  ScrollView* recentRow = nullptr;
  // The stack the view is shown in, whose area follows the window's.
  ScrollView* container = nullptr;

 private:
  // Starts an icon loader for the folder when the settings allow it, the
  // folder wants one and none is at work on it (two would give the same
  // entry an icon at once).
  void StartIconWorker(MenuItem& folder);
  // Fills a generated folder the first time it is opened.
  void FillFolder(MenuItem& folder);
  void FillSettingsFolder(MenuItem& folder);
  // Back to the folder above, at its first row.
  void GoUp();
  void MeasureRows();
  bool NoIcons() const;

  std::vector<std::unique_ptr<IconWorker>> workers_;
};

}  // namespace orlo
