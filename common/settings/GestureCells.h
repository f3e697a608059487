// The gesture map as the settings keep it: nine cells (three per row, index
// 0 top left), the number of rows shown and whether icons are hidden. Each
// cell holds one action or none. Here actions are data only; running them,
// their pictures and the grid window belong to the bar.
//
// Stored in section TaskManager: an entry "isGesture" with "yes", then one
// "gesture" entry per cell that holds an action, in cell order:
//   kind 2 (shortcut):    "2,index,path,image"
//   kind 6 (contact):     "6,index,contact id (unsigned decimal)"
//   kind 9 (bar message): "9,index,message,image,text"
// An empty text field is written "?" (an empty field could not be read back,
// since runs of commas count as one) and "?" reads back as no text. A
// shortcut whose image field repeats its path shows the file's own icon.
#pragma once
#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace common {

class IniNode;

inline constexpr int kGestureCellCount = 9;
inline constexpr int kGestureShortcut = 2;
inline constexpr int kGestureContact = 6;
inline constexpr int kGestureBarMessage = 9;

struct GestureAction {
  int kind = 0;
  std::wstring path;       // shortcut
  unsigned contactId = 0;  // contact
  int message = 0;         // bar message
  HWND barWindow = nullptr;  // bar message: the bar window when the action was made
  std::wstring imageName;  // the name the image is loaded from; empty for none
  std::wstring text;       // bar message

  // A shortcut whose image is the icon of the file itself.
  bool ShowsFileIcon() const;
};

struct GestureCell {
  std::optional<GestureAction> action;
  RECT rect{};    // placed by the grid window
  int inset = 5;  // contact photos are this much smaller on each side
};

struct GestureMap {
  std::array<GestureCell, kGestureCellCount> cells;
  int rows = 3;            // gestureRows, 1 to 3
  bool hideIcons = false;  // gestureIcons
};

struct ParsedGesture {
  int cell = 0;
  GestureAction action;
};

// A gesture value: its action and cell, or none (fewer than two fields, an
// unknown kind, a missing required field, a cell outside 0..8).
std::optional<ParsedGesture> ParseGesture(std::wstring_view value);
// The value written for the action of a cell.
std::wstring FormatGesture(int cell, const GestureAction& action);

// Reads gestureRows (clamped to 1..3), gestureIcons (set when 1) and every
// "gesture" entry of the section in order; a later entry for a cell
// replaces an earlier one, an unreadable one is skipped.
void LoadGestures(GestureMap& map, const IniNode& section);
// Appends "isGesture" and the gesture entries to the section.
void SaveGestures(const GestureMap& map, IniNode& section);
// Cell 0 opens the start menu (11026, "startmenu.png"), cell 1 the task
// manager (11024, "taskmanager.png"), cell 2 the tabbed panel (11027,
// "tabbedpanel.png"); the other cells are emptied.
void SetDefaultGestureCells(GestureMap& map);

// The bar window that bar-message actions post to (class "Orlo2").
HWND FindBarWindow();

}  // namespace common
