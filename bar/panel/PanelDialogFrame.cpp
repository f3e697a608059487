#include "bar/panel/PanelDialogFrame.h"

#include "bar/core/ModalLoop.h"
#include "bar/dialogs/DialogIds.h"
#include "common/TextIds.h"
#include "common/lang/LangTable.h"
#include "platform/MessageBox.h"
#include "platform/ShellDialog.h"
#include "platform/SoftKeyBar.h"

namespace orlo {

INT_PTR RunPanelDialog(int templateId, HWND owner, DLGPROC proc, LPARAM param) {
  const ModalLoopScope dialog;
  return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), owner, proc, param);
}

void InitPanelDialog(HWND dialog, DWORD shellFlags) {
  platform::InitDialogForScreen(dialog, shellFlags);
  const platform::SoftKeyBarRequest request{sizeof(request), dialog, platform::kSoftKeyBarFromMenu, IDM_OK_CANCEL,
                                            GetModuleHandleW(nullptr)};
  HWND keys = platform::CreateSoftKeyBar(request);
  const std::wstring& cancel = common::GetLangTable().GetText(common::kTextCancel);
  if (keys && !cancel.empty()) platform::SetSoftKeyText(keys, IDCANCEL, cancel);
}

void ApplyLangText(HWND dialog, int itemId, int textNumber) {
  const std::wstring& text = common::GetLangTable().GetText(textNumber);
  if (!text.empty()) SetDlgItemTextW(dialog, itemId, text.c_str());
}

int PanelMessageBox(HWND owner, const std::wstring& text, UINT type) {
  const ModalLoopScope box;
  return platform::ShowMessageBox(owner, text.c_str(), L"", type);
}

void SetDialogData(HWND dialog, LPARAM data) { SetWindowLongPtrW(dialog, DWLP_USER, data); }

unsigned ReadUnsignedItem(HWND dialog, int itemId) {
  BOOL read = FALSE;
  const UINT value = GetDlgItemInt(dialog, itemId, &read, FALSE);
  return read ? value : 0;
}

}  // namespace orlo
