// orlo: the tab properties dialog of the tabbed panel: the tab's caption,
// its cell size (from the icon size to the screen width) and its icon, a
// skin image chosen with "Change ->" and shown beside that button.
#pragma once
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "common/image/Image.h"

namespace orlo {

struct PanelTab;

// What the dialog shows and, after OK, what was entered.
struct TabProperties {
  std::optional<std::wstring> name;  // none: an empty caption
  int cellSize = 0;
  std::optional<std::wstring> iconName;  // relative to the skins folder
  std::unique_ptr<common::Image> preview;  // the icon, loaded from iconName
};

inline constexpr size_t kTabNameMaxChars = 255;
inline constexpr wchar_t kNewTabName[] = L"New tab";

// The record of a new tab ("New tab", the default cell size, no icon), or
// of an existing one.
TabProperties NewTabProperties();
TabProperties PropertiesOf(const PanelTab& tab);

// The cell sizes a tab takes: from the large icon's width to the screen's.
int SmallestCellSize();
int LargestCellSize();

// Runs the dialog over the record (no owner: the popup it came from closes
// as the dialog opens). true on OK with the record holding what was
// entered; false on Cancel.
bool EditTabPropertiesDialog(TabProperties& record);

}  // namespace orlo
