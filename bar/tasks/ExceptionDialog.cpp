// orlo: the dialog "Add in exceptions" and the exception commands of the
// task manager.
#include "bar/tasks/ExceptionDialog.h"

#include "bar/core/GuardedProc.h"
#include "bar/core/ModalLoop.h"
#include "bar/tasks/ExceptionList.h"
#include "bar/popup/PopupHost.h"
#include "bar/tasks/TaskDialogIds.h"
#include "bar/tasks/TaskEntry.h"
#include "common/lang/LangTable.h"
#include "common/TextIds.h"

namespace orlo {

namespace {

struct FlagBox {
  int id;
  int text;
  uint32_t flag;
};
constexpr FlagBox kFlagBoxes[] = {
    {IDC_EXC_SHOW_IN_PANEL, common::kTextShowInTaskPanel, EXC_SHOW_IN_PANEL},
    {IDC_EXC_SHOW_IN_POPUP, common::kTextShowInPopupMenu, EXC_SHOW_IN_POPUP},
    {IDC_EXC_CLOSE, common::kTextToClose, EXC_CLOSE},
    {IDC_EXC_HARD, common::kTextHardClose, EXC_HARD},
};

// A text the language file lacks keeps the resource's English text.
void ApplyText(HWND window, int number) {
  const std::wstring& text = common::GetLangTable().GetText(number);
  if (!text.empty()) SetWindowTextW(window, text.c_str());
}

void InitDialog(HWND dialog) {
  ApplyText(dialog, common::kTextAddException);
  for (const FlagBox& box : kFlagBoxes) {
    ApplyText(GetDlgItem(dialog, box.id), box.text);
    CheckDlgButton(dialog, box.id, BST_UNCHECKED);
  }
  ApplyText(GetDlgItem(dialog, IDC_EXC_CANCEL), common::kTextCancel);
  // A hard close only means something for a program that may be closed.
  EnableWindow(GetDlgItem(dialog, IDC_EXC_HARD), FALSE);
}

uint32_t CheckedFlags(HWND dialog) {
  uint32_t flags = 0;
  for (const FlagBox& box : kFlagBoxes)
    if (IsDlgButtonChecked(dialog, box.id) == BST_CHECKED) flags |= box.flag;
  return flags;
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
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

void CloseTaskPopup() {
  // Posted: the popup may be the one whose menu led here.
  if (HWND popup = FindWindowW(kPopupWindowClass, nullptr)) PostMessageW(popup, kPopupCloseMessage, 0, 0);
}

}  // namespace

std::optional<uint32_t> AskExceptionFlags(HWND owner) {
  const ModalLoopScope dialog;
  INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ADD_EXCEPTION), owner,
                                   GuardedProc<DialogProc>, 0);
  if (result <= 0) return std::nullopt;
  return static_cast<uint32_t>(result - 1);
}

bool AddException(const TaskEntry& task, HWND owner) {
  std::optional<uint32_t> flags = AskExceptionFlags(owner);
  if (!flags) return false;
  bool added = task.command && GetExceptionList().Add({*task.command, *flags});
  if (added) SaveExceptionList();
  CloseTaskPopup();
  return added;
}

bool RemoveException(const TaskEntry& task) {
  int index = task.command ? FindExceptionIndex(*task.command) : -1;
  if (index >= 0) {
    GetExceptionList().RemoveAt(static_cast<size_t>(index));
    SaveExceptionList();
  }
  CloseTaskPopup();
  return index >= 0;
}

}  // namespace orlo
