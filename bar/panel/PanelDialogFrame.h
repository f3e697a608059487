// orlo: what the tabbed panel's dialogs share: running one as one of the
// bar's modal loops, preparing it for the device screen with the shared
// OK / Cancel soft keys, the language texts of its items, and message boxes
// over it.
#pragma once
#include <windows.h>

#include <string>

namespace orlo {

// Runs the dialog template modally over owner (a window of this process, or
// none) with proc and param; the dialog's result, or -1 when it could not
// be shown.
INT_PTR RunPanelDialog(int templateId, HWND owner, DLGPROC proc, LPARAM param);

// From WM_INITDIALOG: the shell's initialisation with flags, then the soft
// keys OK and Cancel at the bottom, Cancel in the language's words.
void InitPanelDialog(HWND dialog, DWORD shellFlags);

// Sets the item's text to the language text of the number; a text the
// language file lacks keeps the resource's English one.
void ApplyLangText(HWND dialog, int itemId, int textNumber);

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
