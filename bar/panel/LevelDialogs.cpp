/*
 * Runs two modal dialogs that hand their result back through the pointer given as the dialog's
 * init parameter. The value dialog writes to a copy held by AskLevel; the values dialog works on
 * the rows of a list view and changes the cell just when OK is pressed. Each row carries its level
 * as item data, which sorting and reading back use, so the text with the percent sign is for show.
 */
#include "bar/panel/LevelDialogs.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "bar/core/GuardedProc.h"
#include "common/dialogs/DialogFrame.h"
#include "bar/panel/PanelDialogFrame.h"
#include "bar/panel/PanelDialogIds.h"
#include "bar/panel/VolumeCell.h"
#include "common/TextIds.h"

namespace orlo {

namespace {

constexpr wchar_t kLevelRangeText[] = L"Enter a number from 0 to 100.";
// The list's one column; its header is not shown.
constexpr wchar_t kLevelColumnTitle[] = L"Test";

// ---- the value dialog ----

INT_PTR CALLBACK LevelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // Must come first: DialogData below reads the pointer stored here.
      SetDialogData(dialog, lParam);
      common::dialogs::InitFullScreenDialog(dialog);
      SendDlgItemMessageW(dialog, IDC_LEVEL_SPIN, UDM_SETRANGE32, 0, kHighestLevel);
      SetDlgItemInt(dialog, IDC_LEVEL_VALUE, static_cast<UINT>(*DialogData<int>(dialog)), FALSE);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          const unsigned value = ReadUnsignedItem(dialog, IDC_LEVEL_VALUE);
          // The spin control's range does not stop a larger number from being typed, so it is
          // checked here. 100 passes; 101 shows the message and returns without EndDialog, so the
          // dialog stays open.
          if (value > kHighestLevel) {
            PanelMessageBox(dialog, kLevelRangeText, MB_OK);
            return TRUE;
          }
          *DialogData<int>(dialog) = static_cast<int>(value);
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

// ---- the values dialog ----

HWND LevelList(HWND dialog) { return GetDlgItem(dialog, IDC_LEVEL_LIST); }

// Receives the rows' lParam values, as LVM_SORTITEMS passes them: for 80 and 50 it returns -1,
// which puts 80 first.
int CALLBACK HighestFirst(LPARAM a, LPARAM b, LPARAM) { return a > b ? -1 : a < b ? 1 : 0; }

void SortLevels(HWND dialog) { SendDlgItemMessageW(dialog, IDC_LEVEL_LIST, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(HighestFirst)); }

void AddLevelRow(HWND dialog, int level) {
  std::wstring text = std::to_wstring(level) + L"%";
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  // The row goes in at the end; callers sort afterwards.
  item.iItem = static_cast<int>(SendDlgItemMessageW(dialog, IDC_LEVEL_LIST, LVM_GETITEMCOUNT, 0, 0));
  item.pszText = text.data();
  item.lParam = level;
  SendDlgItemMessageW(dialog, IDC_LEVEL_LIST, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

std::vector<int> ListedLevels(HWND dialog) {
  std::vector<int> levels;
  const int count = static_cast<int>(SendDlgItemMessageW(dialog, IDC_LEVEL_LIST, LVM_GETITEMCOUNT, 0, 0));
  // Rows are read from top to bottom, so the result has the order on screen, duplicates included.
  for (int index = 0; index < count; ++index) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    SendDlgItemMessageW(dialog, IDC_LEVEL_LIST, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    levels.push_back(static_cast<int>(item.lParam));
  }
  return levels;
}

void InitLevelList(HWND dialog, const VolumeCell& cell) {
  RECT client{};
  GetClientRect(LevelList(dialog), &client);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  std::wstring title = kLevelColumnTitle;
  column.pszText = title.data();
  column.cx = client.right - client.left - 20;
  SendDlgItemMessageW(dialog, IDC_LEVEL_LIST, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  SendDlgItemMessageW(dialog, IDC_LEVEL_LIST, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  for (int level : cell.Levels()) AddLevelRow(dialog, level);
  SortLevels(dialog);
}

void AddLevel(HWND dialog) {
  int value = 0;
  if (!AskLevel(dialog, value)) return;
  AddLevelRow(dialog, value);
  SortLevels(dialog);
}

void DeleteSelectedLevel(HWND dialog) {
  const LRESULT mark = SendDlgItemMessageW(dialog, IDC_LEVEL_LIST, LVM_GETSELECTIONMARK, 0, 0);
  // The selection mark is -1 while no row has been picked, and then nothing is deleted.
  if (mark < 0) return;
  SendDlgItemMessageW(dialog, IDC_LEVEL_LIST, LVM_DELETEITEM, static_cast<WPARAM>(mark), 0);
  // Without this reset the mark could still name the old index, and a second press of Delete would
  // remove the row that moved up.
  SendDlgItemMessageW(dialog, IDC_LEVEL_LIST, LVM_SETSELECTIONMARK, 0, -1);
}

INT_PTR CALLBACK LevelsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDialogData(dialog, lParam);
      common::dialogs::InitFullScreenDialog(dialog);
      common::dialogs::ApplyLangText(GetDlgItem(dialog, IDC_LEVEL_ADD), common::kTextAdd);
      common::dialogs::ApplyLangText(GetDlgItem(dialog, IDC_LEVEL_DELETE), common::kTextDelete);
      InitLevelList(dialog, *DialogData<VolumeCell>(dialog));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_LEVEL_ADD:
          AddLevel(dialog);
          return TRUE;
        case IDC_LEVEL_DELETE:
          DeleteSelectedLevel(dialog);
          return TRUE;
        case IDOK:
          // Replaces the whole vector; the rows, not the cell, held the edits until now.
          DialogData<VolumeCell>(dialog)->Levels() = ListedLevels(dialog);
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

bool AskLevel(HWND owner, int& value) {
  // The dialog edits this copy, so a Cancel leaves value as the caller had it.
  int entered = value;
  if (common::dialogs::RunDialog(IDD_LEVEL_VALUE, owner, GuardedProc<LevelProc>, reinterpret_cast<LPARAM>(&entered)) != IDOK)
    return false;
  value = entered;
  return true;
}

bool EditLevels(HWND owner, VolumeCell& cell) {
  return common::dialogs::RunDialog(IDD_LEVEL_VALUES, owner, GuardedProc<LevelsProc>, reinterpret_cast<LPARAM>(&cell)) == IDOK;
}

}  // namespace orlo
