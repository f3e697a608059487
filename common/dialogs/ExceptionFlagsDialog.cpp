// Shared by orlo and orlocfg: the dialog "Add in exceptions", the flags of a
// task manager exception.
#include "common/TextIds.h"
#include "common/dialogs/DialogFrame.h"
#include "common/dialogs/DialogHost.h"
#include "common/dialogs/DialogIds.h"
#include "common/dialogs/SmallDialogs.h"
#include "common/exceptions/ExceptionList.h"

namespace common {

namespace {

struct FlagBox {
  int id;
  int text;
  uint32_t flag;
};
constexpr FlagBox kFlagBoxes[] = {
    {IDC_EXC_SHOW_IN_PANEL, kTextShowInTaskPanel, EXC_SHOW_IN_PANEL},
    {IDC_EXC_SHOW_IN_POPUP, kTextShowInPopupMenu, EXC_SHOW_IN_POPUP},
    {IDC_EXC_CLOSE, kTextToClose, EXC_CLOSE},
    {IDC_EXC_HARD, kTextHardClose, EXC_HARD},
};

// A text the language lacks keeps the resource's English text.
void InitDialog(HWND dialog) {
  dialogs::ApplyLangText(dialog, kTextAddException);
  for (const FlagBox& box : kFlagBoxes) {
    dialogs::ApplyLangText(GetDlgItem(dialog, box.id), box.text);
    CheckDlgButton(dialog, box.id, BST_UNCHECKED);
  }
  dialogs::ApplyLangText(GetDlgItem(dialog, IDC_EXC_CANCEL), kTextCancel);
  // A hard close only means something for a program that may be closed.
  EnableWindow(GetDlgItem(dialog, IDC_EXC_HARD), FALSE);
}

uint32_t CheckedFlags(HWND dialog) {
  uint32_t flags = 0;
  for (const FlagBox& box : kFlagBoxes)
    if (IsDlgButtonChecked(dialog, box.id) == BST_CHECKED) flags |= box.flag;
  return flags;
}

INT_PTR CALLBACK FlagsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_EXC_CLOSE:
          EnableWindow(GetDlgItem(dialog, IDC_EXC_HARD), IsDlgButtonChecked(dialog, IDC_EXC_CLOSE) == BST_CHECKED);
          return TRUE;
        case IDOK:
          // The flags travel in the result; -1 and 0 are the dialog
          // manager's own failure and cancel, so they are offset by one.
          EndDialog(dialog, static_cast<INT_PTR>(CheckedFlags(dialog)) + 1);
          return TRUE;
        case IDC_EXC_CANCEL:
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

std::optional<uint32_t> AskExceptionFlags(HWND owner) {
  const INT_PTR result = dialogs::RunDialog(IDD_ADD_EXCEPTION, owner, dialogs::HostedProc<FlagsProc>, 0);
  if (result <= 0) return std::nullopt;
  return static_cast<uint32_t>(result - 1);
}

}  // namespace common
