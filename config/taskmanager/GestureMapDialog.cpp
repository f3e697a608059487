// orlocfg: "Gesture map": how many rows of the gesture grid are shown and
// whether its icons are hidden.
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "common/TextIds.h"
#include "common/dialogs/DialogFrame.h"
#include "common/dialogs/DialogIds.h"
#include "config/forms/FormLayout.h"
#include "config/frame/ConfigDialog.h"
#include "config/taskmanager/TaskManagerDialogs.h"
#include "config/taskmanager/TaskmanagerIds.h"
#include "platform/MessageBox.h"

namespace config {

namespace {

// Edits the row count and the icon switch on copies: the constructor takes them, the controls show
// them, and OnOk stores them back only after the row count has passed its check. EditGestureMap
// hands them to the caller once the dialog has ended with OK, so Cancel leaves the caller's
// variables untouched. The two limits here serve both the spin arrows and that check.
constexpr int kMinRows = 1;
constexpr int kMaxRows = 3;

class GestureMapDialog : public ConfigDialog {
 public:
  GestureMapDialog(ConfigApp& app, int rows, bool hideIcons)
      : ConfigDialog(app, IDD_GESTURE_MAP, IDM_OK_CANCEL), rows_(rows), hideIcons_(hideIcons) {
    SetScreenFlags(kScreenFlagsNoSoftKeys);
  }

  // Until OnOk accepts the input, both getters still give the values passed to the constructor.
  int rows() const { return rows_; }
  bool hideIcons() const { return hideIcons_; }

 protected:
  void OnSize(int, int) override { Layout(); }

  BOOL OnInitDialog() override {
    SetTitle(common::kTextGestureMapTitle);
    ConfigDialog::OnInitDialog();
    SetLabel(IDC_GESTURE_ROWS_LABEL, common::kTextGestureRows);
    SetLabel(IDC_GESTURE_HIDE_ICONS, common::kTextHideIcons);
    // This range limits only what the arrows can reach; a number typed into the field can still
    // lie outside it, which is why OnOk checks again.
    SendMessageW(Item(IDC_GESTURE_ROWS_SPIN), UDM_SETRANGE32, kMinRows, kMaxRows);
    SetDlgItemInt(window(), IDC_GESTURE_ROWS, static_cast<UINT>(rows_), FALSE);
    CheckDlgButton(window(), IDC_GESTURE_HIDE_ICONS, hideIcons_ ? BST_CHECKED : BST_UNCHECKED);
    Layout();
    return TRUE;
  }

  // An empty field reads as 0, and is refused like any other number
  // outside the range.
  bool OnOk() override {
    // Read as unsigned, so a typed "-2" fails to parse and gives 0, which the lower limit refuses.
    const int rows = static_cast<int>(GetDlgItemInt(window(), IDC_GESTURE_ROWS, nullptr, FALSE));
    if (rows < kMinRows || rows > kMaxRows) {
      // The limits are spelled out in this text, so it has to change along with kMinRows and
      // kMaxRows.
      platform::ShowMessageBox(window(), L"Invalid rows. (Max = 3 Min = 1)", L"", MB_ICONERROR);
      return false;
    }
    // Both members are set after the check, so a refused number changes neither of them.
    rows_ = rows;
    hideIcons_ = IsDlgButtonChecked(window(), IDC_GESTURE_HIDE_ICONS) == BST_CHECKED;
    return true;
  }

 private:
  void Layout() {
    // The number and its arrows beside the label.
    std::vector<FormBlock> blocks(1);
    blocks[0].lines = {
        {{IDC_GESTURE_ROWS_LABEL, FormFit::kLabel}, {IDC_GESTURE_ROWS, FormFit::kNumber, IDC_GESTURE_ROWS_SPIN}},
        {{IDC_GESTURE_HIDE_ICONS, FormFit::kRest}}};
    LayOutForm(window(), common::dialogs::ContentArea(window()), blocks);
  }

  int rows_;
  bool hideIcons_;
};

}  // namespace

bool EditGestureMap(ConfigApp& app, HWND owner, int& rows, bool& hideIcons) {
  GestureMapDialog dialog(app, rows, hideIcons);
  // The references are written only past this point, and then both together.
  if (!dialog.Run(owner)) return false;
  rows = dialog.rows();
  hideIcons = dialog.hideIcons();
  return true;
}

}  // namespace config
