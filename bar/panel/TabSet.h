// The tabbed panel's content: the tabs and their cells, kept in the
// sectioned text file "toolsmenu.txt" in the program folder's settings
// folder, one "Menu" section per tab:
//
//   [Menu]
//   name=Tools          the caption ("Main tab" when missing)
//   icon=tools.png      drawn instead of the caption, from skins\ (optional)
//   cellSize=45         the grid's cell edge; taken only when above 16
//   app=0,0,\Windows\calc.exe[,arguments]
//   backlight=0,1,50    speaker=..., phone=... likewise (column, row, percent)
//   lock=1,1
//   volume=2,0,100,50   column, row, then the levels
//   contact=2,1,17      column, row, the contact's identifier
//
// Fields are split at commas, runs of commas counting as one. Within a
// section the level and contact lines keep the column, row and percent of
// the previous cell line for fields they lack. Only orlo reads and writes
// the file; it is read once per run and rewritten whole after every change.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bar/panel/Cell.h"

namespace common {
class IniNode;
class Skin;
}  // namespace common

namespace orlo {

class CellFactory;

inline constexpr wchar_t kTabSetFileName[] = L"toolsmenu.txt";
inline constexpr wchar_t kTabSetFolder[] = L"settings";
inline constexpr wchar_t kDefaultTabName[] = L"Tools";
inline constexpr wchar_t kUnnamedTabName[] = L"Main tab";

using CellList = std::vector<std::unique_ptr<Cell>>;

struct PanelTab {
  // No cells, no icon, no name; cell size, width and height all the icon
  // size plus 16 (plus 32 for icons above 32 pixels).
  PanelTab();

  CellList cells;
  std::unique_ptr<common::Image> icon;
  std::optional<std::wstring> iconName;
  std::optional<std::wstring> name;
  int cellSize;
  int width;
  int height;
  bool selected = false;
  int scrollX = 0;
  int scrollY = 0;
};

struct TabSet {
  std::vector<std::unique_ptr<PanelTab>> tabs;
  std::wstring fileName = kTabSetFileName;
  // The sum of the tab widths, as long as it stays below the screen width.
  int totalTabWidth = 0;
  // The greatest tab height.
  int stripHeight = 0;
};

// The path of the set's file: program folder, settings folder, file name.
std::wstring TabSetPath(const std::wstring& settingsFolder, const std::wstring& fileName);

// Reads the file into a new set; a missing or unreadable file gives a set
// without tabs.
std::unique_ptr<TabSet> LoadTabSet(CellFactory& factory, const std::wstring& settingsFolder,
                                   const std::wstring& fileName, common::Skin& skin);
// Writes the whole file from the set; false (and the old file stays) when
// it could not be written.
bool SaveTabSet(const TabSet& set, const std::wstring& settingsFolder = kTabSetFolder);
// The sections SaveTabSet writes, appended to root.
void WriteTabSet(const TabSet& set, common::IniNode& root);
// Appends the tab: the strip height grows to the tab's height, and the total
// width by the tab's width while it stays below the screen width.
PanelTab& AddTab(TabSet& set, std::unique_ptr<PanelTab> tab);
// Measures the strip again from the tabs there are now, as AddTab would
// have: after a tab was removed.
void RemeasureTabs(TabSet& set);
// Reads the cell lines of one section into cells, in file order.
void ParseCells(CellFactory& factory, const common::IniNode& section, CellList& cells, common::Skin& skin,
                int cellSize);
// Adds the built-in tab "Tools" (selected, of that cell size): backlight at
// 100, 50 and 25 percent in column 0, speaker and ringer at 100, 50 and 0 in
// columns 1 and 2. Nothing is written to the file.
PanelTab& BuildDefaultTab(TabSet& set, CellFactory& factory, common::Skin& skin, int cellSize);

}  // namespace orlo
