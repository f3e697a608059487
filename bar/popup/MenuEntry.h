// orlo: one row of a drawn list (a start-menu entry, a task of the task
// manager). The scrollable list view measures and draws rows only through
// this record and its operations, so any list can show any kind of entry.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "platform/Handles.h"

namespace orlo {

class MenuEntry {
 public:
  MenuEntry() = default;
  MenuEntry(HICON icon, std::wstring text, std::optional<std::wstring> command = std::nullopt);
  MenuEntry(const MenuEntry&) = delete;
  MenuEntry& operator=(const MenuEntry&) = delete;

  // Frees the icon, the text and the command (whichever are present).
  virtual ~MenuEntry();
  virtual HICON GetIcon() const;
  virtual const std::wstring& GetText() const;
  // Whether the list draws this row's mark (a task that may be closed draws
  // its close mark); plain entries have none.
  virtual bool Test() const;
  // The icon to draw; an entry that fetches its icon on first use does it
  // here.
  virtual HICON GetDrawingIcon();

  platform::UniqueIcon icon;
  std::wstring text;
  // What the entry starts or lists: a file, a folder, a control-panel file.
  std::optional<std::wstring> command;
  // The measured row size in pixels (MeasureRow).
  int width = 0;
  int height = 0;
};

// Fills the entry's width and height from its text in the menu font: the
// text width plus an icon cell and margins on both sides; the height of the
// text plus 4 when it is taller than the cell, else the cell plus 2.
void MeasureRow(MenuEntry& entry, int cell);
// The same with the bar's menu icon size as the cell.
void MeasureRow(MenuEntry& entry);

}  // namespace orlo
