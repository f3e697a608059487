// orlo: what the tabbed panel's dialogs add to the shared dialog frame
// (common/dialogs/DialogFrame.h): message boxes over them, their own data, and
// numbers read from their edit fields.
#pragma once
#include <windows.h>

#include <string>

namespace orlo {

// A message box with an empty caption, as one of the bar's modal loops.
int PanelMessageBox(HWND owner, const std::wstring& text, UINT type);

// The dialog's own data, set from the dialog's param at WM_INITDIALOG.
template <typename T>
T* DialogData(HWND dialog) {
  return reinterpret_cast<T*>(GetWindowLongPtrW(dialog, DWLP_USER));
}
void SetDialogData(HWND dialog, LPARAM data);

// An unsigned number in an edit: 0 for an empty text or one that is no
// number.
unsigned ReadUnsignedItem(HWND dialog, int itemId);

}  // namespace orlo
