// orlo: the start menu's list: one folder of the menu tree at a time. A tap
// on a folder shows its contents below a back row (". ."), which leads up
// again; a tap on a program starts it and closes the popup. The view owns
// the tree and the icon loaders working on it.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "bar/popup/ScrollView.h"
#include "platform/Handles.h"
#include "bar/startmenu/IconWorker.h"
#include "bar/startmenu/MenuItem.h"
#include "bar/startmenu/MenuTree.h"

namespace orlo {

// The commands of the list's context menu (a tap and hold on a row).
enum StartMenuCommand : UINT {
  kStartMenuToggleNoIcons = 1,
  kStartMenuTogglePrograms = 2,
  kStartMenuToggleSettings = 3,
  kStartMenuToggleStartMenuFolder = 4,
  kStartMenuRefresh = 5,
  kStartMenuAddFolderLink = 6,
  kStartMenuAddFolder = 7,
  kStartMenuAddProgram = 8,
  kStartMenuDelete = 9,
  kStartMenuRename = 10,
  kStartMenuToggleCustomColors = 11,
  kStartMenuToggleFlatSettings = 12,
  kStartMenuToggleRecent = 13,
};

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

  // The context menu at the point (client coordinates of the popup): the
  // option switches, and where the user's own entries are shown the
  // commands that add, delete and rename them; then the chosen command.
  void ShowContextMenu(int x, int y) override;
  // Runs one command of the context menu (the popup is closed first for
  // all but the option switches, which close it after).
  void RunCommand(UINT command);
  // A new entry in the folder shown: named by the user when askName (the
  // shell's name of the path is offered; Cancel adds nothing), else by
  // path; sorted in, and the menu file saved.
  void AddMenuEntry(const std::wstring& path, bool isFolder, MenuItemKind kind, bool askName);
  // Whether the folder shown holds the user's own entries: the root, or a
  // folder reached through the user's folders only. Adding happens only
  // there.
  bool ShowsUserFolder() const;
  // Whether the selected row may be deleted and renamed: one of the
  // user's entries or folder links in such a folder, never the back row.
  bool SelectedRowEditable() const;
  // The user's entry at the selected row, or none.
  MenuItem* SelectedUserEntry() const;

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
  // Editing (StartMenuEditing.cpp).
  platform::UniqueMenu BuildContextMenu() const;
  void ToggleOption(uint32_t bit);
  void DeleteSelected();
  void RenameSelected();
  // Stops the icon loaders before an edit (they read the tree) and names
  // the folders they were filling.
  std::vector<const MenuItem*> PauseIconWorkers();
  // After an edit of the folder: its rows again when shown, the loaders
  // going on, the file saved; a failed save is reported.
  void AfterEdit(MenuItem& folder, const std::vector<const MenuItem*>& paused);
  // Bumped by every rebuild: an edit waiting on a dialog gives up when the
  // tree changed under it.
  unsigned generation_ = 0;

  std::vector<std::unique_ptr<IconWorker>> workers_;
};

}  // namespace orlo
