// orlocfg: "Button", the editor of one bar button: its name, the actions of
// a tap and of a hold (with the parameter of a shortcut), its group and its
// image.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "common/TextIds.h"
#include "common/dialogs/DialogFrame.h"
#include "common/dialogs/DialogIds.h"
#include "common/dialogs/SmallDialogs.h"
#include "config/buttons/ButtonDialogs.h"
#include "config/buttons/ButtonsIds.h"
#include "config/forms/FormLayout.h"
#include "config/frame/ConfigDialog.h"
#include "platform/Handles.h"
#include "platform/MessageBox.h"
#include "platform/SpecialFolders.h"

namespace config {

namespace {

// The labels of the action codes 0 to 9, in code order.
constexpr int kActionTexts[] = {
    common::kTextNoAction,          common::kTextToday,       common::kTextStartMenu, common::kTextSystemStartMenu,
    common::kTextTabbedPanelAction, common::kTextTaskManager, common::kTextClose,     common::kTextSuspend,
    common::kTextPowerOff,          common::kTextShortcut,
};
// Taken from the table, which has ten labels, so the codes 0 to 9 are valid. A label's place in
// the table is both its combo index and its action code: new labels belong at the end, or stored
// codes would change their meaning.
constexpr int kActionCount = static_cast<int>(sizeof(kActionTexts) / sizeof(kActionTexts[0]));

// What a parameter edit holds at most.
constexpr int kParameterUnits = 259;

// A combo box's action and the parameter fields that belong to it.
struct ActionFields {
  int combo;
  int parameter;
  int browse;
};
// Tap and hold run through the same methods; these two constants tell them which three controls to
// work on.
constexpr ActionFields kTap{IDC_BUTTON_TAP, IDC_BUTTON_TAP_PARAMETER, IDC_BUTTON_TAP_BROWSE};
constexpr ActionFields kHold{IDC_BUTTON_HOLD, IDC_BUTTON_HOLD_PARAMETER, IDC_BUTTON_HOLD_BROWSE};

// Edits a button that belongs to the caller. OnInitDialog copies its fields into the controls,
// OnCommand reacts to the combos, Browse and the image button, and OnOk checks the texts before it
// writes the fields back. A chosen image waits in imageName_ and image_ until then, so Cancel
// drops it together with the typed texts.
class ButtonDialog : public ConfigDialog {
 public:
  // The button is kept by reference and must outlive the dialog.
  ButtonDialog(ConfigApp& app, common::BarButton& button)
      : ConfigDialog(app, IDD_BUTTON, IDM_OK_CANCEL),
        button_(button),
        browseFolder_(platform::SpecialFolderPath(platform::kFolderPrograms)) {}

 protected:
  void OnSize(int, int) override { Layout(); }

  BOOL OnInitDialog() override {
    ConfigDialog::OnInitDialog();
    SetLabel(IDC_BUTTON_NAME_LABEL, common::kTextName);
    SetLabel(IDC_BUTTON_CHANGE_IMAGE, common::kTextChangeImage);
    SetLabel(IDC_BUTTON_ALIGN_LABEL, common::kTextAlign);
    SetLabel(IDC_BUTTON_TAP_LABEL, common::kTextTapAction);
    SetLabel(IDC_BUTTON_HOLD_LABEL, common::kTextHoldAction);
    SetWindowTextW(Item(IDC_BUTTON_NAME), button_.name.c_str());
    // Fills the combo, selects the stored action and shows or hides the parameter row, so the
    // later Layout finds the controls in their first state.
    FillActions(kTap, button_.tapAction, button_.tapParameter);
    FillActions(kHold, button_.holdAction, button_.holdParameter);
    HWND align = Item(IDC_BUTTON_ALIGN);
    // The order of these two entries is a rule: index 0 is the left group and 1 the right one,
    // here and in OnOk.
    SendMessageW(align, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text(common::kTextLeftGroup).c_str()));
    SendMessageW(align, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text(common::kTextRightGroup).c_str()));
    SendMessageW(align, CB_SETCURSEL, button_.rightGroup ? 1 : 0, 0);
    // Loaded only when the button has no image yet. The image goes into the button itself, so it
    // stays there after Cancel too.
    if (!button_.image) button_.image = common::LoadButtonImage(button_.imageName);
    imageName_ = button_.imageName;
    image_ = button_.image;
    Layout();
    return TRUE;
  }

  bool OnCommand(WORD id, WORD code, HWND control) override {
    switch (id) {
      case IDC_BUTTON_TAP:
      case IDC_BUTTON_HOLD:
        // Other notifications of the two combos need no work but still count as handled.
        if (code == CBN_SELCHANGE) ShowParameterFields(id == IDC_BUTTON_TAP ? kTap : kHold);
        return true;
      case IDC_BUTTON_TAP_BROWSE:
      case IDC_BUTTON_HOLD_BROWSE:
        Browse(id == IDC_BUTTON_TAP_BROWSE ? IDC_BUTTON_TAP_PARAMETER : IDC_BUTTON_HOLD_PARAMETER);
        return true;
      case IDC_BUTTON_CHANGE_IMAGE:
        ChangeImage();
        return true;
      default:
        return ConfigDialog::OnCommand(id, code, control);
    }
  }

  bool OnPaint() override {
    // BeginPaint also marks the window as painted; without the pair of calls Windows would keep
    // sending WM_PAINT, even when there is no image to draw.
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window(), &paint);
    if (image_) {
      const RECT change = ChildRect(IDC_BUTTON_CHANGE_IMAGE);
      // The image has no control of its own: it is drawn 10 pixels to the right of the change
      // button, level with its top, and so follows that button when the layout moves it.
      image_->Draw(dc, change.right + 10, change.top);
    }
    EndPaint(window(), &paint);
    return true;
  }

  bool OnOk() override {
    const std::wstring name = FieldText(IDC_BUTTON_NAME);
    // The stored button is a line of comma-separated fields: a comma in a
    // text would split it.
    if (name.find(L',') != std::wstring::npos) {
      platform::ShowMessageBox(window(), L"Invalid character ',' in name.", L"", MB_OK);
      return false;
    }
    // Both fields are read whether they are shown or hidden, so a text typed before another action
    // was chosen is checked and stored as well.
    const std::wstring tap = FieldText(IDC_BUTTON_TAP_PARAMETER);
    const std::wstring hold = FieldText(IDC_BUTTON_HOLD_PARAMETER);
    if (tap.find(L',') != std::wstring::npos || hold.find(L',') != std::wstring::npos) {
      platform::ShowMessageBox(window(), L"Invalid character ',' in parameter.", L"", MB_OK);
      return false;
    }
    // Past this point nothing refuses any more. The checks come first so that a rejected text
    // leaves the button wholly unchanged.
    button_.tapAction = SelectedAction(IDC_BUTTON_TAP, button_.tapAction);
    button_.holdAction = SelectedAction(IDC_BUTTON_HOLD, button_.holdAction);
    button_.rightGroup = SendMessageW(Item(IDC_BUTTON_ALIGN), CB_GETCURSEL, 0, 0) == 1;
    button_.name = name;
    button_.imageName = imageName_;
    button_.image = image_;
    // An empty field is stored as no parameter, not as an empty text.
    button_.tapParameter = tap.empty() ? std::nullopt : std::optional<std::wstring>(tap);
    button_.holdParameter = hold.empty() ? std::nullopt : std::optional<std::wstring>(hold);
    return true;
  }

 private:
  void FillActions(const ActionFields& fields, int code, const std::optional<std::wstring>& parameter) {
    HWND combo = Item(fields.combo);
    for (int text : kActionTexts) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text(text).c_str()));
    // Setting -1 clears the selection. A code outside the table, such as 12, therefore shows an
    // empty combo, and SelectedAction later hands the same 12 back unless the user picks
    // something.
    SendMessageW(combo, CB_SETCURSEL, code >= 0 && code < kActionCount ? code : -1, 0);
    SendMessageW(Item(fields.parameter), EM_LIMITTEXT, kParameterUnits, 0);
    // The stored parameter is shown only with the action that uses one; with another action the
    // edit starts empty.
    if (code == common::kActionWithParameter && parameter) SetWindowTextW(Item(fields.parameter), parameter->c_str());
    ShowParameterFields(fields);
  }

  // A combo without a selection keeps the code the button had.
  int SelectedAction(int combo, int previous) const {
    // CB_GETCURSEL answers -1 when nothing is selected, which fails the range test and leads to
    // the previous code.
    const int selected = static_cast<int>(SendMessageW(Item(combo), CB_GETCURSEL, 0, 0));
    return selected >= 0 && selected < kActionCount ? selected : previous;
  }

  void ShowParameterFields(const ActionFields& fields) {
    // The index can be compared with an action code because the combo is filled in code order.
    const bool shown = SendMessageW(Item(fields.combo), CB_GETCURSEL, 0, 0) == common::kActionWithParameter;
    ShowWindow(Item(fields.parameter), shown ? SW_SHOW : SW_HIDE);
    ShowWindow(Item(fields.browse), shown ? SW_SHOW : SW_HIDE);
  }

  void Browse(int edit) {
    std::wstring path = FieldText(edit);
    // The edit's text is the starting value and is replaced only when a file was chosen.
    if (common::BrowseForFile(window(), browseFolder_, path)) SetWindowTextW(Item(edit), path.c_str());
  }

  void ChangeImage() {
    std::wstring chosen;
    // Cancelling the choice keeps the image shown so far.
    if (!common::ChooseSkinImage(window(), common::TaskbarImageHeightRange(), chosen)) return;
    imageName_ = chosen;
    image_ = common::LoadButtonImage(chosen);
    // Erases the background too, since the new image may be smaller than the old one and would
    // leave its edges visible.
    InvalidateRect(window(), nullptr, TRUE);
  }

  // Label column at the left; each action's parameter row below its combo,
  // kept while hidden so that choosing an action moves nothing.
  void Layout() {
    std::vector<FormBlock> blocks(2);
    std::vector<FormLine>& lines = blocks[0].lines;
    lines.push_back({{IDC_BUTTON_NAME_LABEL, FormFit::kLabel}, {IDC_BUTTON_NAME, FormFit::kRest}});
    for (const ActionFields& fields : {kTap, kHold}) {
      const int label = fields.combo == IDC_BUTTON_TAP ? IDC_BUTTON_TAP_LABEL : IDC_BUTTON_HOLD_LABEL;
      lines.push_back({{label, FormFit::kLabel}, {fields.combo, FormFit::kRest}});
      // The entry with id 0 stands in for a label, so the parameter row starts below the combo and
      // not below the combo's label.
      lines.push_back({{0, FormFit::kLabel},
                       {.id = fields.parameter, .fit = FormFit::kRest, .keepsRoom = true},
                       {.id = fields.browse, .fit = FormFit::kCompact, .keepsRoom = true}});
    }
    lines.push_back({{IDC_BUTTON_ALIGN_LABEL, FormFit::kLabel}, {IDC_BUTTON_ALIGN, FormFit::kRest}});
    blocks[1].lines = {{{IDC_BUTTON_CHANGE_IMAGE, FormFit::kCompact}}};
    LayOutForm(window(), common::dialogs::ContentArea(window()), blocks);
  }

  RECT ChildRect(int id) const {
    RECT rect{};
    // GetWindowRect answers in screen coordinates, while drawing needs those of the dialog's
    // client area. The RECT is converted as two points, its upper left and lower right corner.
    GetWindowRect(Item(id), &rect);
    MapWindowPoints(nullptr, window(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  std::wstring FieldText(int id) const {
    HWND field = Item(id);
    // One unit more than the text, for the terminating null that GetWindowTextW writes. For "Home"
    // the buffer has 5 units, 4 are reported as copied, and the resize cuts the text back to 4. An
    // empty field gives an empty text.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
    return text;
  }

  common::BarButton& button_;
  std::wstring browseFolder_;
  // The image shown, the button's until another is chosen.
  std::wstring imageName_;
  std::shared_ptr<common::Image> image_;
};

}  // namespace

// True means that OK was accepted and the button holds the new values.
bool EditButton(ConfigApp& app, HWND owner, common::BarButton& button) {
  ButtonDialog dialog(app, button);
  return dialog.Run(owner);
}

}  // namespace config
