// orlo: the tabbed panel's editing: the tab menu, the add menu, the cell
// menu, the tab properties and the moving of cells. Every change is written
// to the panel file at once.
#include <algorithm>
#include <deque>
#include <string>

#include "bar/core/ModalLoop.h"
#include "bar/core/OwnWindow.h"
#include "common/dialogs/SmallDialogs.h"
#include "bar/panel/CellFactory.h"
#include "bar/panel/CellMenu.h"
#include "bar/panel/ContactCell.h"
#include "bar/panel/LevelCell.h"
#include "bar/panel/LevelDialogs.h"
#include "bar/panel/LockCell.h"
#include "bar/panel/PanelDialogFrame.h"
#include "bar/panel/ShortcutCell.h"
#include "bar/panel/TabPropertiesDialog.h"
#include "bar/panel/TabbedPanel.h"
#include "bar/panel/VolumeCell.h"
#include "bar/popup/PopupHost.h"
#include "common/TextIds.h"
#include "common/appearance/Skin.h"
#include "common/lang/LangTable.h"
#include "common/settings/IniFile.h"
#include "platform/Handles.h"
#include "platform/PimStore.h"

namespace orlo {

namespace {

// Menu commands of the tab, add and cell menus.
constexpr UINT kDeleteItem = 1;
// No command here may be 0: TrackPanelMenu hands back 0 when nothing was chosen, and ShowAddMenu
// tests for exactly that. Ids must also differ within a menu, since the choice is told by its id
// alone.
constexpr UINT kPropertiesItem = 204;
constexpr UINT kAddBacklightItem = 3;
constexpr UINT kAddSpeakerItem = 4;
constexpr UINT kAddRingerItem = 5;
constexpr UINT kAddShortcutItem = 6;
constexpr UINT kAddContactItem = 8;
constexpr UINT kAddVolumeItem = 10;
constexpr UINT kAddLockItem = 11;
constexpr UINT kMoveItem = 216;
constexpr UINT kDropItem = 218;

constexpr wchar_t kDeleteTabQuestion[] = L"Delete tab?";
constexpr wchar_t kNotSavedText[] =
    L"The tabbed panel could not be saved; its file keeps its earlier content:\n";
constexpr wchar_t kShortcutNotStoredText[] =
    L"This file cannot be kept in the tabbed panel: its path holds a comma or is too long.\n";

// A pop-up menu of owner-drawn items whose item data is the item's
// language text; the texts live as long as the menu.
class PanelMenu {
 public:
  // AppendMenuW keeps an owner-drawn item's last argument as a bare pointer and copies no text. A
  // deque leaves its elements in place on push_back; a vector could move the strings as it grows
  // and leave earlier items pointing at freed text.
  PanelMenu() : menu_(CreatePopupMenu()) {}
  void Add(UINT id, int textNumber) {
    texts_.push_back(common::GetLangTable().GetText(textNumber));
    AppendMenuW(menu_.get(), MF_OWNERDRAW, id, reinterpret_cast<const wchar_t*>(texts_.back().c_str()));
  }
  HMENU get() const { return menu_.get(); }

 private:
  platform::UniqueMenu menu_;
  std::deque<std::wstring> texts_;
};

// The owner of a dialog or message box the panel shows: a window of this
// process, but never the popup, which closes whenever it loses the
// activation (and would take an owned window with it).
HWND PanelDialogOwner() {
  HWND owner = OwnWindowInFront();
  return owner && owner == CurrentPopupWindow() ? nullptr : owner;
}

// Marks the panel busy with an editing step for as long as it lives.
class EditingScope {
 public:
  // The destructor sets the flag to false, not to its earlier value, so two scopes must not
  // overlap: the inner one would end the busy state too early. Public entry points therefore test
  // editing_ before they make a scope.
  explicit EditingScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~EditingScope() { flag_ = false; }
  EditingScope(const EditingScope&) = delete;
  EditingScope& operator=(const EditingScope&) = delete;

 private:
  bool& flag_;
};

// EditCell needs a branch for each kind let through here; without one the properties item would
// close the popup and do nothing.
bool HasProperties(const Cell& cell) { return cell.Kind() == kLevelCellKind || cell.Kind() == kVolumeCellKind; }

// Whether the shortcut's line reads back to the same path: a comma would
// split the path, and a line longer than a cell line is cut.
bool ShortcutReadsBack(const ShortcutCell& cell) {
  // The fields are views into the entry's value, so the entry has to outlive them. A good line has
  // exactly column, row and path: a path such as "\a,b.exe" fails because its comma splits it.
  std::unique_ptr<common::IniNode> entry = cell.ToEntry();
  if (!entry || !entry->value()) return false;
  const std::vector<std::wstring_view> fields = CellLineFields(*entry->value());
  return fields.size() == 3 && fields[2] == cell.Path();
}

}  // namespace

// The tabs' selected flags are the only record of the current tab used here. No index is stored,
// so adding or erasing a tab leaves none to correct.
int TabbedPanel::SelectedIndex() const {
  if (!tabSet_) return -1;
  for (size_t index = 0; index < tabSet_->tabs.size(); ++index)
    if (tabSet_->tabs[index]->selected) return static_cast<int>(index);
  return -1;
}

// Without a tab set this returns false silently; the message box is shown only when writing fails.
// The change stays in memory either way.
bool TabbedPanel::SaveChanges() {
  if (!tabSet_) return false;
  if (SaveTabSet(*tabSet_)) return true;
  PanelMessageBox(PanelDialogOwner(), kNotSavedText + TabSetPath(kTabSetFolder, tabSet_->fileName), MB_OK);
  return false;
}

// The editing steps often go on after ClosePopup, so the window may already be gone. Within the
// class this name hides the Win32 function of the same name.
void TabbedPanel::RedrawWindow() {
  if (window && IsWindow(window)) InvalidateRect(window, nullptr, FALSE);
}

void TabbedPanel::StopMoving() {
  movingCell_ = nullptr;
  movingSourceTab_ = nullptr;
}

// Owner-drawn items are measured and drawn while the menu is being tracked, so the painter has to
// know the item count before that starts. Both the count and menuOpen_ are reset once the menu is
// gone.
UINT TabbedPanel::TrackPanelMenu(HMENU menu, int x, int y) {
  menuOpen_ = true;
  menuPainter_.FitItems(GetMenuItemCount(menu));
  const UINT chosen = TrackCellMenu(menu, window, x, y);
  menuPainter_.FitItems(0);
  menuOpen_ = false;
  return chosen;
}

// ---- the tab menu ----

void TabbedPanel::ShowTabMenu(int x, int y) {
  // The point only places the menu; the commands act on the selected tab, whichever button lies
  // under x.
  if (editing_ || !tabSet_) return;
  UINT chosen = 0;
  {
    // This scope covers only the menu and must end before the choice is carried out:
    // EditTabProperties returns at once when editing_ is set, and makes its own scope. The delete
    // branch opens a second one for its question.
    const EditingScope editing(editing_);
    PanelMenu menu;
    // The last remaining tab offers no delete item, and DeleteSelectedTab refuses it again, so the
    // set is never emptied from here.
    if (tabSet_->tabs.size() > 1) menu.Add(kDeleteItem, common::kTextDelete);
    menu.Add(kPropertiesItem, common::kTextOptions);
    chosen = TrackPanelMenu(menu.get(), x, y);
  }
  if (chosen == kDeleteItem) {
    // Closed before the dialog owner is looked up, so that the question does not hang on a popup
    // that is about to vanish.
    ClosePopup();
    const EditingScope editing(editing_);
    if (PanelMessageBox(PanelDialogOwner(), kDeleteTabQuestion, MB_OKCANCEL) == IDOK) DeleteSelectedTab();
  } else if (chosen == kPropertiesItem) {
    ClosePopup();
    EditTabProperties(SelectedIndex());
  }
}

void TabbedPanel::DeleteSelectedTab() {
  const int index = SelectedIndex();
  if (index < 0 || tabSet_->tabs.size() < 2) return;
  // The tab before becomes current; for the first tab, the one after it.
  SelectTab(index > 0 ? index - 1 : 1);
  // Another tab is current by now, so the erase does not destroy the cells on show. A cell being
  // moved from this tab dies with it, hence the moving pointers are cleared first.
  PanelTab* doomed = tabSet_->tabs[static_cast<size_t>(index)].get();
  if (movingSourceTab_ == doomed) StopMoving();
  tabSet_->tabs.erase(tabSet_->tabs.begin() + index);
  RemeasureTabs(*tabSet_);
  RedrawWindow();
  SaveChanges();
}

// ---- the tab properties ----

void TabbedPanel::EditTabProperties(int index) {
  // A negative index passes this test and means a new tab; only an index past the end is refused.
  if (editing_ || !tabSet_ || index >= static_cast<int>(tabSet_->tabs.size())) return;
  const EditingScope editing(editing_);
  // The dialog works on a separate record, so a cancel leaves the tab untouched, and a new tab
  // joins the set only after OK.
  TabProperties record = index < 0 ? NewTabProperties() : PropertiesOf(*tabSet_->tabs[static_cast<size_t>(index)]);
  if (!EditTabPropertiesDialog(record)) return;
  PanelTab* tab = nullptr;
  if (index < 0) {
    tab = &AddTab(*tabSet_, std::make_unique<PanelTab>());
    // Selected before its properties are filled in, so the new tab takes the same path below as an
    // edited current tab: a cell size other than its initial one reaches cellSize_ and the grid
    // through the selected branch.
    SelectTab(static_cast<int>(tabSet_->tabs.size()) - 1);
  } else {
    tab = tabSet_->tabs[static_cast<size_t>(index)].get();
  }
  tab->name = record.name;
  tab->iconName = record.iconName;
  // The icon follows the icon name: without a name the old icon is dropped, even if the record
  // still holds a preview.
  tab->icon = record.iconName ? std::move(record.preview) : nullptr;
  if (record.cellSize != tab->cellSize) {
    tab->cellSize = record.cellSize;
    if (tab->selected) {
      cellSize_ = tab->cellSize;
      UpdateGridExtent();
    }
    // Contact photos are made for the cell size.
    for (const auto& cell : tab->cells)
      if (auto* contact = dynamic_cast<ContactCell*>(cell.get())) contact->MakePhoto(tab->cellSize);
  }
  RedrawWindow();
  SaveChanges();
}

// ---- the add menu ----

void TabbedPanel::ShowAddMenu(int x, int y) {
  if (editing_ || !tabSet_) return;
  // Held until the function returns, so it also covers the dialogs that AddCell opens. AddCell and
  // DropMovingCell do not test editing_ themselves.
  const EditingScope editing(editing_);
  PanelMenu menu;
  menu.Add(kAddBacklightItem, common::kTextBacklight);
  menu.Add(kAddSpeakerItem, common::kTextSpeakerVolume);
  menu.Add(kAddRingerItem, common::kTextRingerVolume);
  menu.Add(kAddVolumeItem, common::kTextVolumePresets);
  menu.Add(kAddShortcutItem, common::kTextShortcut);
  menu.Add(kAddContactItem, common::kTextContact);
  menu.Add(kAddLockItem, common::kTextLock);
  // Offered only while a cell is waiting to be dropped; choosing any other item leaves that move
  // pending.
  if (movingCell_) menu.Add(kDropItem, common::kTextDropCell);
  const POINT place = GridPosition(x, y);
  const UINT chosen = TrackPanelMenu(menu.get(), x, y);
  ClosePopup();
  if (chosen == kDropItem)
    DropMovingCell(x, y);
  else if (chosen)
    AddCell(chosen, place);
  UpdateGridExtent();
}

// A cancelled dialog leaves cell null, and then nothing is appended or saved.
void TabbedPanel::AddCell(UINT command, POINT place) {
  common::Skin& skin = common::GetSkin();
  std::unique_ptr<Cell> cell;
  int percent = 0;
  switch (command) {
    case kAddBacklightItem:
      if (AskLevel(PanelDialogOwner(), percent)) cell = factory_.MakeBacklightCell(place.x, place.y, percent, skin);
      break;
    case kAddSpeakerItem:
      if (AskLevel(PanelDialogOwner(), percent)) cell = factory_.MakeSpeakerCell(place.x, place.y, percent, skin);
      break;
    case kAddRingerItem:
      if (AskLevel(PanelDialogOwner(), percent)) cell = factory_.MakeRingerCell(place.x, place.y, percent, skin);
      break;
    case kAddVolumeItem:
      // The volume cell is built from the text form that VolumeCell::ToEntry writes: a place of
      // column 2, row 3 gives "2,3,100,50", that is, presets of 100 and 50 percent.
      cell = factory_.MakeVolumeCell(std::to_wstring(place.x) + L"," + std::to_wstring(place.y) + L",100,50", skin);
      break;
    case kAddShortcutItem:
      cell = ChooseShortcutCell(place);
      break;
    case kAddContactItem:
      cell = ChooseContactCell(place);
      break;
    case kAddLockItem:
      cell = std::make_unique<LockCell>();
      // release() gives up the image here, so from this call on the cell is answerable for it.
      cell->SetImage(skin.LockImage().release());
      cell->SetPosition(place.x, place.y);
      break;
  }
  if (cell) AppendCell(std::move(cell));
}

// Takes ownership; without a current tab the cell is destroyed on return and nothing is saved.
void TabbedPanel::AppendCell(std::unique_ptr<Cell> cell) {
  if (!currentCells_) return;
  currentCells_->push_back(std::move(cell));
  UpdateGridExtent();
  SaveChanges();
}

std::unique_ptr<Cell> TabbedPanel::ChooseShortcutCell(POINT place) {
  std::wstring path;
  if (!common::BrowseForFile(PanelDialogOwner(), browseFolder_, path) || path.empty()) return nullptr;
  auto cell = std::make_unique<ShortcutCell>(path, L"");
  // The position has to be set before the check, because column and row are part of the line that
  // is read back and count towards its length.
  cell->SetPosition(place.x, place.y);
  if (!ShortcutReadsBack(*cell)) {
    PanelMessageBox(PanelDialogOwner(), kShortcutNotStoredText + path, MB_OK);
    return nullptr;
  }
  return cell;
}

std::unique_ptr<Cell> TabbedPanel::ChooseContactCell(POINT place) {
  uint32_t oid = 0;
  {
    // The scope ends with the chooser, before the cell is built. An oid of 0 counts as no choice,
    // even when the chooser reports success.
    const ModalLoopScope chooser;
    if (!platform::pim::ChooseContact(PanelDialogOwner(), platform::pim::kTagAnyNumber, oid) || oid == 0)
      return nullptr;
  }
  std::unique_ptr<ContactCell> cell = factory_.MakeContactCell();
  cell->SetPosition(place.x, place.y);
  cell->SetOid(oid);
  cell->MakePhoto(cellSize_ - 2);
  return cell;
}

// ---- moving ----

void TabbedPanel::DropMovingCell(int x, int y) {
  if (!movingCell_ || !tabSet_) return;
  PanelTab* source = movingSourceTab_;
  const int selected = SelectedIndex();
  PanelTab* current = selected >= 0 ? tabSet_->tabs[static_cast<size_t>(selected)].get() : nullptr;
  // Within one tab only the position changes. Between tabs the owning pointer moves to the current
  // list; the cell object itself stays where it is, so movingCell_ remains valid. The push_back
  // cannot disturb found, which belongs to the other tab's list.
  if (source && source != current && currentCells_) {
    auto found = std::find_if(source->cells.begin(), source->cells.end(),
                              [&](const auto& cell) { return cell.get() == movingCell_; });
    if (found != source->cells.end()) {
      currentCells_->push_back(std::move(*found));
      source->cells.erase(found);
      if (auto* contact = dynamic_cast<ContactCell*>(movingCell_)) contact->MakePhoto(cellSize_);
    }
  }
  const POINT place = GridPosition(x, y);
  movingCell_->SetPosition(place.x, place.y);
  // Must come after SetPosition, which still goes through movingCell_.
  StopMoving();
  UpdateGridExtent();
  RedrawWindow();
  SaveChanges();
}

// ---- the cell menu ----

void TabbedPanel::ShowContextMenu(int x, int y) {
  // Handed on before any scope is made here, since ShowAddMenu does nothing while editing_ is set.
  if (!pressedCell_) {
    ShowAddMenu(x, y);
    return;
  }
  if (editing_) return;
  const EditingScope editing(editing_);
  RunCellMenu(*pressedCell_, x, y);
}

void TabbedPanel::RunCellMenu(Cell& cell, int x, int y) {
  PanelMenu menu;
  if (HasProperties(cell)) menu.Add(kPropertiesItem, common::kTextOptions);
  menu.Add(kDeleteItem, common::kTextDelete);
  menu.Add(kMoveItem, common::kTextMoveCell);
  // Deleting and moving keep the popup open, while properties closes it for its dialog. After
  // DeleteCell the reference is dead, so nothing may use cell below that call.
  switch (TrackPanelMenu(menu.get(), x, y)) {
    case kDeleteItem:
      DeleteCell(cell);
      break;
    case kPropertiesItem:
      ClosePopup();
      EditCell(cell);
      break;
    case kMoveItem: {
      // The cell stays in its tab's list and nothing is written yet. Only these two pointers note
      // the move, until DropMovingCell places the cell or StopMoving gives the move up.
      movingCell_ = &cell;
      const int selected = SelectedIndex();
      movingSourceTab_ = selected >= 0 ? tabSet_->tabs[static_cast<size_t>(selected)].get() : nullptr;
      RedrawWindow();
      break;
    }
  }
}

void TabbedPanel::EditCell(Cell& cell) {
  // The dialog starts from the present level, and a cancel skips both the change and the write.
  if (auto* level = dynamic_cast<LevelCell*>(&cell)) {
    int percent = level->Level();
    if (!AskLevel(PanelDialogOwner(), percent)) return;
    level->SetLevel(percent);
    SaveChanges();
  } else if (auto* volume = dynamic_cast<VolumeCell*>(&cell)) {
    if (EditLevels(PanelDialogOwner(), *volume)) SaveChanges();
  }
}

void TabbedPanel::DeleteCell(Cell& cell) {
  if (!currentCells_) return;
  // Looked up by address, not by position. The raw pointers to the cell are cleared before the
  // erase, which destroys it.
  auto found = std::find_if(currentCells_->begin(), currentCells_->end(),
                            [&](const auto& held) { return held.get() == &cell; });
  if (found == currentCells_->end()) return;
  if (movingCell_ == &cell) StopMoving();
  pressedCell_ = nullptr;
  currentCells_->erase(found);
  SaveChanges();
  RedrawWindow();
  UpdateGridExtent();
}

}  // namespace orlo
