/*
 * Wraps the dialog calls for message boxes, per-dialog data and unsigned number fields.
 */
#include "bar/panel/PanelDialogFrame.h"

#include "bar/core/ModalLoop.h"
#include "bar/core/OwnWindow.h"
#include "platform/MessageBox.h"

namespace orlo {

int PanelMessageBox(HWND owner, const std::wstring& text, UINT type) {
  // Must live until the box has closed: the bar counts as being in a modal loop for that whole
  // time.
  const ModalLoopScope box;
  return platform::ShowMessageBox(OwnWindowOrNone(owner), text.c_str(), L"", type);
}

void SetDialogData(HWND dialog, LPARAM data) { SetWindowLongPtrW(dialog, DWLP_USER, data); }

unsigned ReadUnsignedItem(HWND dialog, int itemId) {
  BOOL read = FALSE;
  const UINT value = GetDlgItemInt(dialog, itemId, &read, FALSE);
  return read ? value : 0;
}

}  // namespace orlo
