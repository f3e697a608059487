// orlocfg: the drop-down lists of its pages.
#include "config/frame/ComboBox.h"

namespace config {

// Fills a drop-down list, reads its selection and replaces single entries. Indexes match positions
// in texts only while the list does not sort itself.
void FillCombo(HWND dialog, int id, const std::vector<std::wstring>& texts, int selected) {
  SendDlgItemMessageW(dialog, id, CB_RESETCONTENT, 0, 0);
  for (const std::wstring& text : texts)
    SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  const bool inside = selected >= 0 && selected < static_cast<int>(texts.size());
  // -1 clears the selection: with three texts, 3 selects nothing.
  SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(inside ? selected : -1), 0);
}

int ComboSelection(HWND dialog, int id) {
  const LRESULT selected = SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
  return selected == CB_ERR ? -1 : static_cast<int>(selected);
}

void SetComboEntry(HWND dialog, int id, int index, const std::wstring& text) {
  // Asked before the deletion, which drops the selection of a deleted entry.
  const bool wasSelected = ComboSelection(dialog, id) == index;
  // Stops a bad index here; CB_INSERTSTRING would take -1 as "append".
  if (SendDlgItemMessageW(dialog, id, CB_DELETESTRING, static_cast<WPARAM>(index), 0) == CB_ERR) return;
  SendDlgItemMessageW(dialog, id, CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
  if (wasSelected) SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

}  // namespace config
