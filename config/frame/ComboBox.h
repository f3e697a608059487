// orlocfg: the drop-down lists of its pages: filling one, its selection.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace config {

// Replaces the combo's entries with the texts, in order, and selects the
// entry of the index (none when it is outside the list).
void FillCombo(HWND dialog, int id, const std::vector<std::wstring>& texts, int selected);
// The selected entry's index, or -1 when none is selected.
int ComboSelection(HWND dialog, int id);
// Replaces the text of the entry (it stays selected when it was).
void SetComboEntry(HWND dialog, int id, int index, const std::wstring& text);

}  // namespace config
