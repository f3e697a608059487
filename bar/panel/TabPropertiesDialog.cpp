/*
 * Runs a modal dialog directly on the caller's TabProperties record, whose address is kept as the
 * dialog's data. WM_INITDIALOG stores that address, loads the preview and fills the fields; later
 * messages fetch the record from there. A new icon goes into the record at once, while caption and
 * cell size are taken over by TakeFields on OK.
 */
#include "bar/panel/TabPropertiesDialog.h"

#include <commctrl.h>

#include <cwchar>
#include <vector>

#include "bar/core/GuardedProc.h"
#include "common/dialogs/DialogFrame.h"
#include "common/dialogs/SmallDialogs.h"
#include "bar/panel/PanelDialogFrame.h"
#include "bar/panel/PanelDialogIds.h"
#include "bar/panel/TabSet.h"
#include "common/TextIds.h"
#include "common/image/ImageLoader.h"
#include "common/settings/ProgramFolder.h"

namespace orlo {

namespace {

constexpr wchar_t kCellSizeRangeFormat[] = L"Restrictions on the size of the cell. Min=%d, Max=%d";
// The preview lies this far right of the "Change ->" button.
constexpr int kPreviewGap = 10;

// Null for a tab without an icon, and also when the loader finds no image; PaintPreview then draws
// nothing.
std::unique_ptr<common::Image> LoadPreview(const std::optional<std::wstring>& iconName) {
  if (!iconName) return nullptr;
  std::unique_ptr<common::Image> image = common::GetImageLoader().Load(common::ProgramFolder() + L"skins\\" + *iconName);
  if (image) image->Load();
  return image;
}

// The preview's top-left corner: the button's top-right corner moved right.
POINT PreviewCorner(HWND dialog) {
  RECT button{};
  GetWindowRect(GetDlgItem(dialog, IDC_TAB_ICON_CHANGE), &button);
  // The button's rectangle arrives in screen coordinates, while painting needs the dialog's own.
  // The rectangle is converted as two points.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&button), 2);
  return {button.right + kPreviewGap, button.top};
}

void PaintPreview(HWND dialog, const TabProperties& record) {
  PAINTSTRUCT paint;
  // BeginPaint and EndPaint run even without a preview: they validate the window, and without them
  // WM_PAINT would keep coming.
  HDC dc = BeginPaint(dialog, &paint);
  if (record.preview) {
    const POINT corner = PreviewCorner(dialog);
    record.preview->Draw(dc, corner.x, corner.y);
  }
  EndPaint(dialog, &paint);
}

// Icon heights offered: above half the large icon (plus one), up to it.
common::ImageHeightRange TabIconHeightRange() {
  const int icon = GetSystemMetrics(SM_CXICON);
  // For a 32 pixel icon this is 17 to 32.
  return {icon / 2 + 1, icon};
}

void ChangeIcon(HWND dialog, TabProperties& record) {
  std::wstring chosen;
  // Cancelling, or choosing nothing, leaves the present icon and preview as they are.
  if (!common::ChooseSkinImage(dialog, TabIconHeightRange(), chosen) || chosen.empty()) return;
  record.iconName = chosen;
  record.preview = LoadPreview(record.iconName);
  // The background is erased too, or parts of a larger old preview would stay visible around a
  // smaller new one.
  InvalidateRect(dialog, nullptr, TRUE);
}

std::wstring CellSizeRangeText() {
  wchar_t text[128];
  std::swprintf(text, std::size(text), kCellSizeRangeFormat, SmallestCellSize(), LargestCellSize());
  return text;
}

// Reads the fields into the record; false (with the message) for a cell
// size out of range.
bool TakeFields(HWND dialog, TabProperties& record) {
  const unsigned size = ReadUnsignedItem(dialog, IDC_TAB_CELL_SIZE);
  // An empty or non-numeric field reads as 0 and so is refused here as too small.
  if (size < static_cast<unsigned>(SmallestCellSize()) || size > static_cast<unsigned>(LargestCellSize())) {
    PanelMessageBox(dialog, CellSizeRangeText(), MB_OK);
    return false;
  }
  // One more than the edit's text limit, for the terminating zero.
  std::vector<wchar_t> name(kTabNameMaxChars + 1);
  GetDlgItemTextW(dialog, IDC_TAB_NAME, name.data(), static_cast<int>(name.size()));
  // An emptied caption becomes no name at all; WriteTabSet then writes no "name" line, and ReadTab
  // calls such a tab "Main tab" on the next load.
  record.name = name[0] ? std::optional<std::wstring>(name.data()) : std::nullopt;
  record.cellSize = static_cast<int>(size);
  return true;
}

void InitFields(HWND dialog, const TabProperties& record) {
  common::dialogs::InitFullScreenDialog(dialog);
  common::dialogs::ApplyLangText(GetDlgItem(dialog, IDC_TAB_NAME_LABEL), common::kTextName);
  SendDlgItemMessageW(dialog, IDC_TAB_NAME, EM_LIMITTEXT, kTabNameMaxChars, 0);
  SetDlgItemTextW(dialog, IDC_TAB_NAME, record.name.value_or(L"").c_str());
  // The range binds the spin buttons, not typed digits, which is why TakeFields checks the size
  // again.
  SendDlgItemMessageW(dialog, IDC_TAB_CELL_SIZE_SPIN, UDM_SETRANGE32, SmallestCellSize(), LargestCellSize());
  SetDlgItemInt(dialog, IDC_TAB_CELL_SIZE, static_cast<UINT>(record.cellSize), FALSE);
}

INT_PTR CALLBACK TabPropertiesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // Must come first: DialogData below and in the later messages returns what is stored here.
      SetDialogData(dialog, lParam);
      TabProperties& record = *DialogData<TabProperties>(dialog);
      record.preview = LoadPreview(record.iconName);
      InitFields(dialog, record);
      return TRUE;
    }
    case WM_PAINT:
      PaintPreview(dialog, *DialogData<TabProperties>(dialog));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_TAB_ICON_CHANGE:
          ChangeIcon(dialog, *DialogData<TabProperties>(dialog));
          return TRUE;
        case IDOK:
          // A refused size keeps the dialog open with the text as typed.
          if (TakeFields(dialog, *DialogData<TabProperties>(dialog))) EndDialog(dialog, IDOK);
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

int SmallestCellSize() { return GetSystemMetrics(SM_CXICON); }
int LargestCellSize() { return GetSystemMetrics(SM_CXSCREEN); }

TabProperties NewTabProperties() {
  TabProperties record;
  record.name = kNewTabName;
  // A temporary tab supplies the default, so the size rule stays in PanelTab's constructor alone.
  record.cellSize = PanelTab().cellSize;
  return record;
}

// The preview stays empty here; the dialog loads it from iconName as it opens.
TabProperties PropertiesOf(const PanelTab& tab) {
  TabProperties record;
  record.name = tab.name;
  record.cellSize = tab.cellSize;
  record.iconName = tab.iconName;
  return record;
}

// The record must outlive the call, which lasts until the dialog closes. After Cancel its iconName
// may already hold a newly chosen icon, so a caller should drop the record when this returns
// false.
bool EditTabPropertiesDialog(TabProperties& record) {
  if (common::dialogs::RunDialog(IDD_TAB_PROPERTIES, nullptr, GuardedProc<TabPropertiesProc>, reinterpret_cast<LPARAM>(&record)) ==
      IDOK)
    return true;
  record.preview.reset();
  return false;
}

}  // namespace orlo
