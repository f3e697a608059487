/*
 * Runs a modal dialog that fills one gesture cell with a new action. ChooseAction puts a Chooser
 * on its stack and passes its address to ChooserProc, which keeps it in the dialog's user data. A
 * button click goes through RunButton to one of three pickers, and each builds a complete action
 * before moving it into the cell. A picker's true result sets the assigned flag and ends the
 * dialog; a false one leaves it open for another try.
 */
#include "bar/gesture/ActionChooser.h"

#include <algorithm>
#include <string>

#include "bar/core/GuardedProc.h"
#include "bar/core/OwnWindow.h"
#include "common/dialogs/DialogFrame.h"
#include "common/dialogs/DialogIds.h"
#include "common/dialogs/SmallDialogs.h"
#include "bar/gesture/GestureDialogIds.h"
#include "common/BarMessages.h"
#include "common/TextIds.h"
#include "common/lang/LangTable.h"
#include "platform/DeviceScreen.h"
#include "platform/PimStore.h"
#include "platform/ShellDialog.h"
#include "platform/SoftKeyBar.h"
#include "platform/SpecialFolders.h"

namespace orlo {

// The order here is also the order on screen: LayOutButtons places entry i by its index, so moving
// an entry moves its button.
const ChooserButton kChooserButtons[6] = {
    {IDC_GESTURE_START_MENU, common::kTextStartMenu},     {IDC_GESTURE_TASK_MANAGER, common::kTextTaskManager},
    {IDC_GESTURE_TABBED_PANEL, common::kTextTabbedPanel}, {IDC_GESTURE_TODAY, common::kTextToday},
    {IDC_GESTURE_SHORTCUT, common::kTextShortcut},        {IDC_GESTURE_CONTACT, common::kTextContact},
};

namespace {

// The device screen, with the Done button in the title area, no room kept
// for soft keys.
constexpr DWORD kChooserScreenFlags = platform::kDialogFillScreenNoSoftKeys | platform::kDialogDoneButton;

// State of one run of the dialog. The cell is borrowed from the caller of ChooseAction and must
// outlive the dialog.
struct Chooser {
  common::GestureCell* cell = nullptr;
  std::wstring startFolder;  // where the file browser opens
  bool assigned = false;
  HWND softKeys = nullptr;
};

// Zero marks a button that sends no bar message; RunButton takes it as nothing to do.
UINT BarMessageOf(int button) {
  switch (button) {
    case IDC_GESTURE_START_MENU:
      return BARMSG_START_MENU;
    case IDC_GESTURE_TASK_MANAGER:
      return BARMSG_TASK_MANAGER;
    case IDC_GESTURE_TABBED_PANEL:
      return BARMSG_TABBED_PANEL;
    case IDC_GESTURE_TODAY:
      return BARMSG_GO_TODAY;
    default:
      return 0;
  }
}

bool ChooseBarMessage(HWND dialog, Chooser& chooser, UINT message) {
  std::wstring image;
  // Leaving before the action is built keeps the cell's old action when no image was picked.
  if (!common::ChooseSkinImage(dialog, common::TaskbarImageHeightRange(), image)) return false;
  common::GestureAction action;
  action.kind = common::kGestureBarMessage;
  action.message = static_cast<int>(message);
  action.barWindow = common::FindBarWindow();
  action.imageName = image;
  chooser.cell->action = std::move(action);
  return true;
}

bool ChooseShortcut(HWND dialog, Chooser& chooser) {
  std::wstring path;
  // The start folder is passed from the Chooser, not from a local, so that it carries over to the
  // next time the browser is opened in this dialog.
  if (!common::BrowseForFile(dialog, chooser.startFolder, path)) return false;
  common::GestureAction action;
  action.kind = common::kGestureShortcut;
  action.path = path;
  action.imageName = path;  // the file's own icon
  chooser.cell->action = std::move(action);
  return true;
}

bool ChooseContactAction(HWND dialog, Chooser& chooser) {
  uint32_t oid = 0;
  if (!platform::pim::ChooseContact(dialog, platform::pim::kTagAnyNumber, oid)) return false;
  common::GestureAction action;
  action.kind = common::kGestureContact;
  action.contactId = oid;
  chooser.cell->action = std::move(action);
  return true;
}

// Shortcut and contact have pickers of their own; other identifiers are looked up as bar messages,
// and an unknown one gives false, which leaves the dialog open.
bool RunButton(HWND dialog, Chooser& chooser, int button) {
  if (button == IDC_GESTURE_SHORTCUT) return ChooseShortcut(dialog, chooser);
  if (button == IDC_GESTURE_CONTACT) return ChooseContactAction(dialog, chooser);
  const UINT message = BarMessageOf(button);
  return message && ChooseBarMessage(dialog, chooser, message);
}

// One column of six where they fit at a comfortable height, else two
// columns of three, in the client area above the soft keys.
void LayOutButtons(HWND dialog) {
  const RECT client = common::dialogs::ContentArea(dialog);
  const int gap = platform::ScaleForDpi(6);
  const int comfortable = platform::ScaleForDpi(26), tallest = platform::ScaleForDpi(32);
  const int height = client.bottom - client.top, width = client.right - client.left;
  // Six buttons need seven gaps. With a gap of 6 and a comfortable height of 26, a height of 240
  // gives (240 - 42) / 6 = 33 and one column, while 180 gives 23 and two columns.
  const bool oneColumn = (height - 7 * gap) / 6 >= comfortable;
  const int columns = oneColumn ? 1 : 2, rows = oneColumn ? 6 : 3;
  const int buttonWidth = (width - (columns + 1) * gap) / columns;
  // The lower bound of 1 keeps a very small client area from giving a zero or negative height; the
  // upper bound stops buttons from growing with spare room, so 33 becomes 32.
  const int buttonHeight = std::clamp((height - (rows + 1) * gap) / rows, 1, tallest);
  for (int i = 0; i < 6; ++i) {
    // Fills column by column: with three rows, button 4 lands in column 1, row 1.
    const int column = i / rows, row = i % rows;
    const int left = client.left + gap + column * (buttonWidth + gap), top = client.top + gap + row * (buttonHeight + gap);
    common::dialogs::PlaceChild(GetDlgItem(dialog, kChooserButtons[i].id), {left, top, left + buttonWidth, top + buttonHeight});
  }
}

void InitChooser(HWND dialog, Chooser& chooser) {
  platform::InitDialogForScreen(dialog, kChooserScreenFlags);
  for (const ChooserButton& button : kChooserButtons) common::dialogs::ApplyLangText(GetDlgItem(dialog, button.id), button.text);
  const platform::SoftKeyBarRequest keys{sizeof(keys), dialog, platform::kSoftKeyBarFromMenu, IDM_CANCEL_ONLY,
                                         GetModuleHandleW(nullptr)};
  chooser.softKeys = platform::CreateSoftKeyBar(keys);
  const std::wstring& cancel = common::GetLangTable().GetText(common::kTextCancel);
  if (chooser.softKeys && !cancel.empty()) platform::SetSoftKeyText(chooser.softKeys, IDCANCEL, cancel);
  // Comes after the soft keys are made, as the layout uses the area above them.
  LayOutButtons(dialog);
}

INT_PTR ChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer; the cases below that can come earlier test
  // it.
  auto* chooser = reinterpret_cast<Chooser*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      // Stored before InitChooser, so that a WM_SIZE sent while the dialog is being fitted to the
      // screen already finds the chooser.
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      InitChooser(dialog, *reinterpret_cast<Chooser*>(lParam));
      return TRUE;
    case WM_SIZE:
      if (chooser) LayOutButtons(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDCANCEL || id == IDOK) {
        // Done in the title area changes nothing either.
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      if (chooser && HIWORD(wParam) == BN_CLICKED && RunButton(dialog, *chooser, id)) {
        chooser->assigned = true;
        EndDialog(dialog, IDOK);
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

bool ChooseAction(common::GestureCell& cell) {
  Chooser chooser;
  chooser.cell = &cell;
  chooser.startFolder = platform::SpecialFolderPath(platform::kFolderStartMenu);
  // The dialog's result is not needed: the assigned flag stays false on a cancel and also when the
  // dialog could not be created.
  common::dialogs::RunDialog(IDD_GESTURE_ACTION, OwnWindowInFront(), GuardedProc<ChooserProc>, reinterpret_cast<LPARAM>(&chooser));
  return chooser.assigned;
}

}  // namespace orlo
