/*
 * Turns the panel's settings file into tabs with cells and back. LoadTabSet reads each "Menu"
 * section with ReadTab, which hands its lines to ParseCells; ReadCellLine picks the cell type by
 * key, and AddTab appends the finished tab and updates the strip's measures. Saving rebuilds the
 * whole file from the cells' own entries, so lines that gave no cell are lost on the next save.
 * Without any tab, the caller can fill the set with BuildDefaultTab.
 */
#include "bar/panel/TabSet.h"

#include "bar/panel/CellFactory.h"
#include "bar/panel/ContactCell.h"
#include "bar/panel/LevelCell.h"
#include "bar/panel/LockCell.h"
#include "bar/panel/ShortcutCell.h"
#include "bar/panel/VolumeCell.h"
#include "common/appearance/Skin.h"
#include "common/image/ImageLoader.h"
#include "common/settings/IniFile.h"
#include "common/settings/ProgramFolder.h"

namespace orlo {

namespace {

constexpr int kSmallestCellSize = 16;

// An icon of 32 pixels gives 48, one of 48 gives 80.
int NewTabSide() {
  const int icon = GetSystemMetrics(SM_CXICON);
  return icon <= 32 ? icon + 16 : icon + 32;
}

// What the cell lines of one section share: a field a line lacks keeps the
// value of the line before.
struct LineState {
  // Starts at 0 in each section, since ParseCells makes a new state per call.
  int column = 0;
  int row = 0;
  int percent = 0;
};

// A line such as "app=1,2" still gives a cell, but one with an empty path: it starts nothing, and
// ToEntry returns null for it. Column and row go through the shared state, so a short line
// inherits them.
std::unique_ptr<Cell> ReadAppLine(const std::wstring& value, LineState& state) {
  const std::vector<std::wstring_view> fields = CellLineFields(value);
  if (fields.size() > 0) state.column = common::ReadNumber(fields[0]);
  if (fields.size() > 1) state.row = common::ReadNumber(fields[1]);
  std::wstring path = fields.size() > 2 ? std::wstring(fields[2]) : std::wstring();
  std::wstring arguments = fields.size() > 3 ? std::wstring(fields[3]) : std::wstring();
  auto cell = std::make_unique<ShortcutCell>(std::move(path), std::move(arguments));
  cell->SetPosition(state.column, state.row);
  return cell;
}

std::unique_ptr<Cell> ReadContactLine(CellFactory& factory, const std::wstring& value, LineState& state,
                                      int cellSize) {
  // Kept out of the shared state on purpose: a contact line without an identifier must not take
  // over the contact of the line before. It gives no cell, though the column and row it did carry
  // stay for later lines.
  unsigned oid = 0;
  common::ParseIntListKeepUnsigned(&value, state.column, state.row, oid);
  if (oid == 0) return nullptr;
  std::unique_ptr<ContactCell> cell = factory.MakeContactCell();
  cell->SetPosition(state.column, state.row);
  cell->SetOid(oid);
  cell->MakePhoto(cellSize - 2);
  return cell;
}

std::unique_ptr<Cell> ReadCellLine(CellFactory& factory, std::wstring_view key, const std::wstring& value,
                                   LineState& state, common::Skin& skin, int cellSize) {
  using common::EqualsNoCase;
  if (EqualsNoCase(key, L"app")) return ReadAppLine(value, state);
  if (EqualsNoCase(key, L"backlight") || EqualsNoCase(key, L"speaker") || EqualsNoCase(key, L"phone")) {
    // After "speaker=1,0,50" a line "speaker=1,1" still has 50 percent. The three level keys share
    // one percent, so a "phone" line can inherit it from a "backlight" line.
    common::ParseIntListKeep(&value, state.column, state.row, state.percent);
    if (EqualsNoCase(key, L"backlight")) return factory.MakeBacklightCell(state.column, state.row, state.percent, skin);
    if (EqualsNoCase(key, L"speaker")) return factory.MakeSpeakerCell(state.column, state.row, state.percent, skin);
    return factory.MakeRingerCell(state.column, state.row, state.percent, skin);
  }
  if (EqualsNoCase(key, L"lock")) {
    // Reads into the shared state as well, so a level line after this one can take its position
    // from here.
    common::ParseIntList(&value, state.column, state.row);
    auto cell = std::make_unique<LockCell>();
    cell->SetImage(skin.LockImage().release());
    cell->SetPosition(state.column, state.row);
    return cell;
  }
  // The factory parses the whole value itself and is not given the state; a volume line thus
  // changes nothing for the lines after it.
  if (EqualsNoCase(key, L"volume")) return factory.MakeVolumeCell(value, skin);
  if (EqualsNoCase(key, L"contact")) return ReadContactLine(factory, value, state, cellSize);
  // An unknown key is no error: ParseCells passes over the null and goes on with the next line.
  return nullptr;
}

std::unique_ptr<PanelTab> ReadTab(CellFactory& factory, const common::IniNode& section, common::Skin& skin) {
  auto tab = std::make_unique<PanelTab>();
  const std::wstring* name = common::IniFile::GetValue(section, L"name");
  tab->name = name ? *name : std::wstring(kUnnamedTabName);
  const int cellSize = common::ReadNumber(common::IniFile::GetValue(section, L"cellSize"));
  // A size of 16 or less leaves the one the constructor chose.
  if (cellSize > kSmallestCellSize) tab->cellSize = cellSize;
  if (const std::wstring* icon = common::IniFile::GetValue(section, L"icon")) {
    tab->icon = common::GetImageLoader().Load(common::ProgramFolder() + L"skins\\" + *icon);
    tab->iconName = *icon;
  }
  // Must follow the cell size, because contact photos are made to fit it.
  ParseCells(factory, section, tab->cells, skin, tab->cellSize);
  return tab;
}

}  // namespace

// Width and height are computed from cellSize, which works because cellSize is declared before
// them in PanelTab.
PanelTab::PanelTab() : cellSize(NewTabSide()), width(cellSize), height(cellSize) {}

std::wstring TabSetPath(const std::wstring& settingsFolder, const std::wstring& fileName) {
  return common::ProgramFolder() + settingsFolder + L"\\" + fileName;
}

namespace {

// On a 240 pixel screen with tabs 80 wide, the total goes to 80 and 160; the third tab would make
// it 240, which is not below the width, so it stays at 160. A narrower tab after that can still be
// added.
void MeasureTab(TabSet& set, const PanelTab& tab) {
  set.stripHeight = std::max(set.stripHeight, tab.height);
  if (set.totalTabWidth + tab.width < GetSystemMetrics(SM_CXSCREEN)) set.totalTabWidth += tab.width;
}

}  // namespace

// Measured before the move, which leaves the pointer null. The returned reference stays valid
// while further tabs are added, since the vector moves the pointers and not the tabs; it ends when
// the tab is removed.
PanelTab& AddTab(TabSet& set, std::unique_ptr<PanelTab> tab) {
  MeasureTab(set, *tab);
  set.tabs.push_back(std::move(tab));
  return *set.tabs.back();
}

void RemeasureTabs(TabSet& set) {
  set.totalTabWidth = 0;
  set.stripHeight = 0;
  for (const auto& tab : set.tabs) MeasureTab(set, *tab);
}

void ParseCells(CellFactory& factory, const common::IniNode& section, CellList& cells, common::Skin& skin,
                int cellSize) {
  LineState state;
  for (const auto& child : section.children()) {
    // Nested sections and lines without a value carry no cell.
    if (child->IsSection() || !child->HasValue()) continue;
    const std::wstring* value = child->value();
    if (!value) continue;
    if (std::unique_ptr<Cell> cell = ReadCellLine(factory, child->NameView(), *value, state, skin, cellSize))
      cells.push_back(std::move(cell));
  }
}

std::unique_ptr<TabSet> LoadTabSet(CellFactory& factory, const std::wstring& settingsFolder,
                                   const std::wstring& fileName, common::Skin& skin) {
  auto set = std::make_unique<TabSet>();
  std::unique_ptr<common::IniNode> root = common::MakeRoot();
  try {
    common::IniFile::Load(*root, TabSetPath(settingsFolder, fileName));
  } catch (const common::LoadError&) {
    // Nothing has been added yet, so the caller sees an empty set, the same as for a file without
    // "Menu" sections.
    return set;
  }
  for (const auto& section : root->children())
    if (section->IsSection() && common::EqualsNoCase(section->NameView(), L"Menu"))
      AddTab(*set, ReadTab(factory, *section, skin));
  return set;
}

void WriteTabSet(const TabSet& set, common::IniNode& root) {
  for (const auto& tab : set.tabs) {
    common::IniNode* section = root.AppendSection(L"Menu");
    if (tab->name) section->AppendEntry(L"name", *tab->name);
    if (tab->iconName) section->AppendEntry(L"icon", *tab->iconName);
    section->AppendEntry(L"cellSize", tab->cellSize);
    // Cells are written in list order, which ParseCells restores on loading.
    for (const auto& cell : tab->cells)
      if (std::unique_ptr<common::IniNode> entry = cell->ToEntry()) section->Append(std::move(entry));
  }
}

bool SaveTabSet(const TabSet& set, const std::wstring& settingsFolder) {
  std::unique_ptr<common::IniNode> root = common::MakeRoot();
  WriteTabSet(set, *root);
  return common::IniFile::Save(*root, TabSetPath(settingsFolder, set.fileName));
}

// Does not clear the selection of other tabs, so it is meant for a set that has none, as in
// EnsureLoaded.
PanelTab& BuildDefaultTab(TabSet& set, CellFactory& factory, common::Skin& skin, int cellSize) {
  auto tab = std::make_unique<PanelTab>();
  static constexpr int kBacklightLevels[] = {100, 50, 25};
  static constexpr int kVolumeLevels[] = {100, 50, 0};
  for (int row = 0; row < 3; ++row) tab->cells.push_back(factory.MakeBacklightCell(0, row, kBacklightLevels[row], skin));
  for (int row = 0; row < 3; ++row) tab->cells.push_back(factory.MakeSpeakerCell(1, row, kVolumeLevels[row], skin));
  for (int row = 0; row < 3; ++row) tab->cells.push_back(factory.MakeRingerCell(2, row, kVolumeLevels[row], skin));
  // Changes the grid's cells; the tab's width and height in the strip keep the constructor's
  // values.
  tab->cellSize = cellSize;
  tab->name = kDefaultTabName;
  tab->selected = true;
  set.fileName = kTabSetFileName;
  return AddTab(set, std::move(tab));
}

}  // namespace orlo
