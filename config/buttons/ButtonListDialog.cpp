// orlocfg: "Taskbar buttons", the bar's user buttons in their two groups:
// a tree with the left and the right group as roots and the buttons below,
// reordered with Up and Down (across the groups too), added, edited and
// deleted.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/TextIds.h"
#include "common/dialogs/DialogFrame.h"
#include "common/dialogs/DialogIds.h"
#include "config/buttons/ButtonDialogs.h"
#include "config/buttons/ButtonsIds.h"
#include "config/forms/FormLayout.h"
#include "config/frame/ConfigDialog.h"
#include "platform/MessageBox.h"

namespace config {

namespace {

constexpr wchar_t kNewButtonImage[] = L"home24x24.png";
constexpr wchar_t kNewButtonName[] = L"New button";
// The commands that need a selected button. Add is not among them, as it also works with a group
// selected or with nothing selected.
constexpr int kButtonCommands[] = {IDC_BUTTONS_UP, IDC_BUTTONS_DOWN, IDC_BUTTONS_OPTIONS, IDC_BUTTONS_DELETE};

// The tree holds the order and the groups, buttons_ holds the objects. Each button's item carries
// a plain pointer to its object in buttons_, and the two group items carry null. Commands move or
// change items in the tree, and OnOk walks it from top to bottom to build result_, which
// EditButtons then fetches. An object must therefore live as long as an item points to it.
class ButtonListDialog : public ConfigDialog {
 public:
  ButtonListDialog(ConfigApp& app, const ButtonList& buttons) : ConfigDialog(app, IDD_TASKBAR_BUTTONS, IDM_OK_CANCEL) {
    // The dialog edits copies: Cancel leaves the caller's buttons as they were.
    for (const auto& button : buttons) buttons_.push_back(std::make_unique<common::BarButton>(*button));
  }

  // The buttons in tree order, the left group's first, each with the flag
  // of the group it ended in.
  ButtonList TakeButtons() { return std::move(result_); }

 protected:
  void OnSize(int, int) override { Layout(); }

  BOOL OnInitDialog() override {
    SetTitle(common::kTextTaskbarButtonsTitle);
    ConfigDialog::OnInitDialog();
    tree_ = Item(IDC_BUTTONS_TREE);
    // Keeps the selection visible while the focus is on a command button; otherwise the user could
    // not see which button Up or Down moves.
    SetWindowLongPtrW(tree_, GWL_STYLE, GetWindowLongPtrW(tree_, GWL_STYLE) | TVS_SHOWSELALWAYS);
    // The roots must exist before the first button goes in, because InsertButton looks up its
    // parent here.
    groups_[0] = InsertItem(TVI_ROOT, TVI_LAST, Text(common::kTextLeftGroup), nullptr);
    groups_[1] = InsertItem(TVI_ROOT, TVI_LAST, Text(common::kTextRightGroup), nullptr);
    // Adding each one at the end of its group keeps the order that the buttons had within that
    // group.
    for (const auto& button : buttons_) InsertButton(*button, TVI_LAST);
    // Comes after the buttons, since a tree item without children cannot be expanded.
    ExpandGroups();
    SetLabel(IDC_BUTTONS_UP, common::kTextMoveUp);
    SetLabel(IDC_BUTTONS_DOWN, common::kTextMoveDown);
    SetLabel(IDC_BUTTONS_ADD, common::kTextAdd);
    SetLabel(IDC_BUTTONS_DELETE, common::kTextDelete);
    UpdateCommands();
    Layout();
    return TRUE;
  }

  INT_PTR OnNotify(const NMHDR& header) override {
    if (header.idFrom == IDC_BUTTONS_TREE && header.code == TVN_SELCHANGEDW) UpdateCommands();
    return FALSE;
  }

  bool OnCommand(WORD id, WORD code, HWND control) override {
    switch (id) {
      case IDC_BUTTONS_UP:
        MoveUp();
        return true;
      case IDC_BUTTONS_DOWN:
        MoveDown();
        return true;
      case IDC_BUTTONS_ADD:
        Add();
        return true;
      case IDC_BUTTONS_OPTIONS:
        Options();
        return true;
      case IDC_BUTTONS_DELETE:
        Delete();
        return true;
      default:
        return ConfigDialog::OnCommand(id, code, control);
    }
  }

  bool OnOk() override {
    // Emptied first, so the result holds the buttons of this walk only.
    result_.clear();
    for (int group = 0; group < 2; ++group) {
      for (HTREEITEM item = TreeView_GetChild(tree_, groups_[group]); item;
           item = TreeView_GetNextSibling(tree_, item)) {
        // Ownership passes from buttons_ to result_. The object keeps its address, so the pointer
        // in the tree item stays valid.
        auto owned = Release(ButtonOf(item));
        if (!owned) continue;
        // The root an item lies under decides its group, whatever the flag said before.
        owned->rightGroup = group == 1;
        result_.push_back(std::move(owned));
      }
    }
    return true;
  }

 private:
  HTREEITEM InsertItem(HTREEITEM parent, HTREEITEM after, const std::wstring& text, common::BarButton* button) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    // The cast only satisfies the structure's type: the tree copies the text on insertion, so a
    // temporary string is enough.
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    insert.item.lParam = reinterpret_cast<LPARAM>(button);
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  }

  HTREEITEM InsertButton(common::BarButton& button, HTREEITEM after) {
    return InsertItem(groups_[button.rightGroup ? 1 : 0], after, button.name, &button);
  }

  // Null for a missing item, for a failed query and for a group, whose item carries no pointer.
  // Callers need just this one test.
  common::BarButton* ButtonOf(HTREEITEM item) const {
    TVITEMW data{};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    if (!item || !SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data))) return nullptr;
    return reinterpret_cast<common::BarButton*>(data.lParam);
  }

  // The selected item when it is a button (not a group), else null.
  HTREEITEM SelectedButtonItem() const {
    HTREEITEM item = TreeView_GetSelection(tree_);
    // An item without a parent is one of the two group roots.
    return item && TreeView_GetParent(tree_, item) ? item : nullptr;
  }

  int GroupOf(HTREEITEM item) const { return TreeView_GetParent(tree_, item) == groups_[1] ? 1 : 0; }

  void ExpandGroups() {
    for (HTREEITEM group : groups_) TreeView_Expand(tree_, group, TVE_EXPAND);
  }

  void UpdateCommands() {
    const bool button = SelectedButtonItem() != nullptr;
    for (int id : kButtonCommands) EnableWindow(Item(id), button);
  }

  // The button's item goes to another place: into the group (its flag is
  // set to it) after the item `after` (or TVI_FIRST / TVI_LAST); it stays
  // selected.
  void MoveItem(HTREEITEM item, int group, HTREEITEM after) {
    common::BarButton* button = ButtonOf(item);
    // The pointer has to be read before the deletion, which makes the item handle invalid.
    // Deleting the item does not destroy the button, which belongs to buttons_.
    if (!button) return;
    TreeView_DeleteItem(tree_, item);
    // Set before the insertion, because InsertButton picks the root by this flag.
    button->rightGroup = group == 1;
    HTREEITEM moved = InsertButton(*button, after);
    // Needed when the target group was empty until now: it could not be expanded earlier, and the
    // moved button would be hidden.
    ExpandGroups();
    TreeView_SelectItem(tree_, moved);
    UpdateCommands();
  }

  void MoveUp() {
    HTREEITEM item = SelectedButtonItem();
    if (!item) return;
    if (HTREEITEM previous = TreeView_GetPrevSibling(tree_, item)) {
      // The tree can only insert after an item, so moving up by one means going behind the one
      // before the previous. With A, B, C, moving C finds B and then A, and gives A, C, B. Moving
      // B finds nothing before A and goes to the front.
      HTREEITEM before = TreeView_GetPrevSibling(tree_, previous);
      MoveItem(item, GroupOf(item), before ? before : TVI_FIRST);
    } else if (GroupOf(item) == 1) {
      // The first button of the right group becomes the last of the left one. The first button of
      // the left group has nowhere to go and stays.
      MoveItem(item, 0, TVI_LAST);
    }
  }

  void MoveDown() {
    HTREEITEM item = SelectedButtonItem();
    if (!item) return;
    if (HTREEITEM next = TreeView_GetNextSibling(tree_, item)) {
      // Going behind the next item is a step down by one: with A, B, C, moving A gives B, A, C.
      MoveItem(item, GroupOf(item), next);
    } else if (GroupOf(item) == 0) {
      // The last button of the left group becomes the first of the right one; the last of the
      // right group stays.
      MoveItem(item, 1, TVI_FIRST);
    }
  }

  void Add() {
    auto button = std::make_unique<common::BarButton>();
    button->imageName = kNewButtonImage;
    button->name = kNewButtonName;
    HTREEITEM selected = TreeView_GetSelection(tree_);
    // The new button starts in the right group when that group or one of its buttons is selected,
    // otherwise in the left. The editor may still change this.
    button->rightGroup = selected && (selected == groups_[1] || TreeView_GetParent(tree_, selected) == groups_[1]);
    // On Cancel the new button is destroyed here, before the tree or the list has seen it.
    if (!EditButton(app(), window(), *button)) return;
    HTREEITEM item = InsertButton(*button, TVI_LAST);
    // Moving the owner does not move the object, so the pointer already stored in the tree item
    // remains right.
    buttons_.push_back(std::move(button));
    ExpandGroups();
    TreeView_SelectItem(tree_, item);
    UpdateCommands();
  }

  void Options() {
    HTREEITEM item = SelectedButtonItem();
    common::BarButton* button = ButtonOf(item);
    if (!button) return;
    // Remembered because the editor changes the button in place.
    const bool wasRight = button->rightGroup;
    if (!EditButton(app(), window(), *button)) return;
    // Within the same group only the label is renewed and the item keeps its place. After a change
    // of group the button goes to the end of the new one.
    if (button->rightGroup == wasRight) {
      TVITEMW text{};
      text.mask = TVIF_TEXT;
      text.hItem = item;
      text.pszText = const_cast<wchar_t*>(button->name.c_str());
      SendMessageW(tree_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&text));
    } else {
      MoveItem(item, button->rightGroup ? 1 : 0, TVI_LAST);
    }
  }

  void Delete() {
    HTREEITEM item = SelectedButtonItem();
    common::BarButton* button = ButtonOf(item);
    if (!button) return;
    if (platform::ShowMessageBox(window(), Text(common::kTextDelete).c_str(), button->name.c_str(), MB_YESNO) != IDYES)
      return;
    // The item goes first, so that none is left pointing to a destroyed button.
    TreeView_DeleteItem(tree_, item);
    // The returned owner is not kept, and that destroys the button.
    Release(button);
    UpdateCommands();
  }

  // Takes the button out of the dialog's own ones.
  std::unique_ptr<common::BarButton> Release(common::BarButton* button) {
    // Compares addresses, not contents, since two buttons may have the same name and actions.
    auto found = std::find_if(buttons_.begin(), buttons_.end(), [&](const auto& own) { return own.get() == button; });
    if (found == buttons_.end()) return nullptr;
    // Moved out before the erase, which would otherwise destroy the button.
    auto owned = std::move(*found);
    buttons_.erase(found);
    return owned;
  }

  // Tree above, the commands in rows at the bottom.
  void Layout() {
    std::vector<FormBlock> blocks(2);
    blocks[0] = {.lines = {{{IDC_BUTTONS_TREE, FormFit::kRest}}}, .fillsRest = true};
    blocks[1].lines = {{{IDC_BUTTONS_UP, FormFit::kWrap},
                        {IDC_BUTTONS_DOWN, FormFit::kWrap},
                        {IDC_BUTTONS_ADD, FormFit::kWrap},
                        {IDC_BUTTONS_OPTIONS, FormFit::kWrap},
                        {IDC_BUTTONS_DELETE, FormFit::kWrap}}};
    LayOutForm(window(), common::dialogs::ContentArea(window()), blocks);
  }

  ButtonList buttons_;  // the buttons the tree shows, in no particular order
  ButtonList result_;
  HWND tree_ = nullptr;
  HTREEITEM groups_[2] = {};
};

}  // namespace

bool EditButtons(ConfigApp& app, HWND owner, ButtonList& buttons) {
  ButtonListDialog dialog(app, buttons);
  // The caller's list is replaced only after OK.
  if (!dialog.Run(owner)) return false;
  buttons = dialog.TakeButtons();
  return true;
}

}  // namespace config
