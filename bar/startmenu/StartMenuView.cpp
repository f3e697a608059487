// orlo: the start menu's list view.
#include "bar/startmenu/StartMenuView.h"

#include <algorithm>

#include "bar/core/AppState.h"
#include "bar/startmenu/Applets.h"
#include "bar/startmenu/FolderListing.h"
#include "common/OptionBits.h"
#include "common/TextIds.h"
#include "common/lang/LangTable.h"
#include "common/settings/Settings.h"
#include "platform/OwnPopupWindow.h"

namespace orlo {

namespace {

// FillSettingsFolder makes one group folder from each of these, in this order, before it
// enumerates the applets.
constexpr int kGroupTexts[] = {common::kTextSettingsPersonal, common::kTextSettingsSystem,
                               common::kTextSettingsConnections};

bool MultiThreading() { return common::GetSettings().GetMultiThreading(); }

// A right-pointing chevron with its tip at (x, y), two pixels thick.
void DrawChevron(HDC dc, int x, int y) {
  // The arms grow with the system's icon size: 3 pixels each way up to 32-pixel icons, 6 above
  // that.
  const int d = GetSystemMetrics(SM_CXICON) > 32 ? 6 : 3;
  for (int shift = 0; shift < 2; ++shift) {
    const int tip = x - shift;
    MoveToEx(dc, tip, y, nullptr);
    LineTo(dc, tip - d, y - d);
    MoveToEx(dc, tip, y, nullptr);
    LineTo(dc, tip - d, y + d);
  }
}

}  // namespace

StartMenuView::StartMenuView() {
  wrap = false;
  Rebuild();
}

// The loaders work on folders of the tree, so they must have ended before the members that own it
// are destroyed.
StartMenuView::~StartMenuView() { StopIconWorkers(); }

bool StartMenuView::NoIcons() const { return (StartMenuOptions() & SMO_NO_ICONS) != 0; }

void StartMenuView::StopIconWorkers() {
  // All are cancelled before the first wait, so they wind down side by side instead of one after
  // another.
  for (auto& worker : workers_) worker->Cancel();
  for (auto& worker : workers_) worker->Wait();
  workers_.clear();
}

void StartMenuView::ReapIconWorkers() {
  workers_.erase(std::remove_if(workers_.begin(), workers_.end(), [](const auto& w) { return w->Finished(); }),
                 workers_.end());
}

void StartMenuView::StartIconWorker(MenuItem& folder) {
  // Ended loaders go first; otherwise one that has finished with this folder would still match in
  // the loop below and block a new start.
  ReapIconWorkers();
  if (!MultiThreading() || NoIcons() || !IconWorker::Wanted(folder)) return;
  for (const auto& worker : workers_)
    if (worker->Folder() == &folder) return;
  if (auto worker = IconWorker::Start(folder, window, rect, BigMenuIcons())) workers_.push_back(std::move(worker));
}

void StartMenuView::Attach(HWND window_, const RECT& rect_) {
  ScrollView::Attach(window_, rect_);
  ReapIconWorkers();
  // A loader started before the view had a window, as from the constructor's Rebuild, learns here
  // which window to repaint.
  for (auto& worker : workers_) worker->RepaintWhenDone(window);
}

void StartMenuView::Rebuild() { Rebuild(CurrentMenuSources()); }

void StartMenuView::Rebuild(const MenuSources& sources) {
  // The order matters: the loaders use the tree, and rows and navigationStack hold plain pointers
  // into it and to the back entry, so all three let go before the owners are reset.
  StopIconWorkers();
  ++generation_;
  rows.clear();
  navigationStack.clear();
  root.reset();
  backEntry.reset();
  root = BuildRoot(sources);
  backEntry = std::make_unique<MenuItem>(kBackEntryName, false, MenuItemKind::Custom);
  // The given sources can forbid icons here, and StartIconWorker checks the current settings as
  // well, so both must allow them.
  if (!(sources.options & SMO_NO_ICONS)) StartIconWorker(*root);
  ShowRoot();
}

void StartMenuView::ShowRoot() {
  // A stack of exactly one entry is how the other methods recognise the root.
  navigationStack.assign(1, root.get());
  ShowFolder(*root);
}

void StartMenuView::MeasureRows() {
  contentHeight = 0;
  for (MenuEntry* row : rows) {
    // A height of 0 means not yet measured; rows measured earlier are only added up again.
    if (row->height == 0) MeasureRow(*row);
    contentHeight += row->height;
  }
}

void StartMenuView::ShowFolder(MenuItem& folder) {
  rows.clear();
  // Below the root the back entry takes row 0, so child 0 is row 1; Activate relies on this.
  if (navigationStack.size() > 1 && backEntry) rows.push_back(backEntry.get());
  for (auto& child : folder.children) rows.push_back(child.get());
  offsetX = 0;
  offsetY = 0;
  MeasureRows();
}

MenuEntry* StartMenuView::GetRow(int index) {
  return index >= 0 && index < static_cast<int>(rows.size()) ? rows[index] : nullptr;
}

SIZE StartMenuView::GetPreferredSize() {
  SIZE size = ScrollView::GetPreferredSize();
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  if (size.cx > screenWidth) size.cx = screenWidth - 10;
  const int count = std::max(1, GetRowCount());
  // Both lower limits of 1 keep the divisions valid for an empty folder.
  const int average = std::max(1, static_cast<int>(size.cy) / count);
  int available = GetSystemMetrics(SM_CYSCREEN) - 2 * GetSystemMetrics(SM_CYCAPTION);
  if (recentRow) available -= recentRow->GetPreferredSize().cy;
  // Cuts to a whole number of average rows: with 268 pixels available and rows of 20, 13 rows fit
  // and the list gets 260.
  const int cut = (available / average) * average;
  if (cut < size.cy) size.cy = cut;
  size.cx += 2;
  return size;
}

void StartMenuView::ResizeToContent() {
  if (!window) return;
  SIZE size = GetPreferredSize();
  const int top = recentRow ? recentRow->rect.bottom - recentRow->rect.top : 0;
  RECT current{};
  GetWindowRect(window, &current);
  const int currentWidth = current.right - current.left;
  // A folder with shorter names keeps the window's width: 150 wanted in a window of 200 stays 200.
  if (size.cx < currentWidth - 2) size.cx = currentWidth;
  platform::ResizeOwnPopup(window, size.cx, size.cy + top);
  RECT client{};
  // Read after the resize, so the areas below follow the size the window really got.
  GetClientRect(window, &client);
  rect = client;
  rect.top = top;
  if (recentRow) recentRow->rect.right = client.right;
  if (container) container->rect = client;
}

void StartMenuView::DrawRow(HDC dc, MenuEntry& entry, const RECT& row) {
  auto& item = static_cast<MenuItem&>(entry);
  const int h = row.bottom - row.top;
  if (NoIcons()) {
    if (item.IsFolder()) DrawChevron(dc, row.left + h / 2, row.top + h / 2);
  } else {
    // The back row has nothing to show an icon of.
    if (!item.HasIcon() && !MultiThreading() && &item != backEntry.get()) FillIcon(item, BigMenuIcons());
    // With multithreading on, the icon may still be loading; the row then shows its text alone.
    if (item.HasIcon())
      DrawIconEx(dc, row.left + 4, row.top + (h - App().menuIconSize) / 2, item.icon.get(), 0, 0, 0, nullptr,
                 DI_NORMAL);
  }
  // The text starts at the same place with or without an icon: a row 20 high leaves 26 pixels
  // before it.
  RECT text{row.left + h + 6, row.top, row.right, row.bottom};
  DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text, DT_VCENTER | DT_SINGLELINE);
}

void StartMenuView::FillSettingsFolder(MenuItem& folder) {
  const uint32_t options = StartMenuOptions();
  const bool icons = !(options & SMO_NO_ICONS);
  const bool grouped = !(options & SMO_FLAT_SETTINGS);
  const bool big = BigMenuIcons();
  if (grouped) {
    for (int text : kGroupTexts) {
      auto group = std::make_unique<MenuItem>(common::GetLangTable().GetText(text), true, MenuItemKind::Custom);
      if (icons) group->SetIcon(MakeFolderIcon(big));
      AddChild(folder, std::move(group), false);
    }
  }
  EnumerateApplets(window, folder, {icons, grouped, big});
}

void StartMenuView::FillFolder(MenuItem& folder) {
  switch (folder.kind) {
    case MenuItemKind::FileSystem:
    case MenuItemKind::FileFolder:
      // Having children marks a folder as listed. It is not read again until a rebuild, while one
      // that came out empty is tried at every opening.
      if (folder.children.empty() && folder.command) {
        ListFolder(folder, *folder.command);
        if (!folder.children.empty()) StartIconWorker(folder);
      }
      break;
    case MenuItemKind::ControlPanel:
      if (folder.children.empty()) FillSettingsFolder(folder);
      break;
    case MenuItemKind::Custom:
      // The first child stands for the rest: if it has an icon, no loader is started.
      if (!folder.children.empty() && !folder.children.front()->HasIcon()) StartIconWorker(folder);
      break;
  }
}

void StartMenuView::GoUp() {
  if (navigationStack.size() < 2) return;
  // Popped before ShowFolder, which decides from the stack's size whether the back row appears.
  navigationStack.pop_back();
  ShowFolder(*navigationStack.back());
  selection = 0;
  ResizeToContent();
  Repaint();
}

void StartMenuView::Activate() {
  MenuEntry* entry = GetRow(selection);
  if (!entry) return;
  auto& item = static_cast<MenuItem&>(*entry);
  if (!item.IsFolder()) {
    // The back entry is no folder, so it arrives here too; below the root row 0 is that entry,
    // while at the root row 0 is an ordinary one to launch.
    if (navigationStack.size() == 1 || selection != 0) {
      Launch(item);
      ClosePopup();
    } else {
      GoUp();
    }
    return;
  }
  // Pushed first so that ShowFolder adds the back row. The item belongs to the tree, so the
  // reference outlives the clearing of rows.
  navigationStack.push_back(&item);
  FillFolder(item);
  ShowFolder(item);
  // Selects the back row, or nothing when the folder is empty; with -1, GetRow gives null and
  // Activate does nothing.
  selection = item.children.empty() ? -1 : 0;
  ResizeToContent();
  Repaint();
}

bool StartMenuView::OnRight() {
  auto* item = static_cast<MenuItem*>(GetRow(selection));
  // On a program or with no selection the key does nothing, yet true is still returned.
  if (item && item->IsFolder()) Activate();
  return true;
}

bool StartMenuView::OnLeft() {
  if (navigationStack.size() < 2) {
    ClosePopup();
    return true;
  }
  GoUp();
  return true;
}

bool StartMenuView::OnDown() { return SelectNext(); }

bool StartMenuView::OnUp() { return SelectPrevious(); }

}  // namespace orlo
