// orlocfg: "Exceptions", the task manager's exception list: a root item per
// exception with a check item per flag below it; programs added from the
// file browser with the flags of "Add in exceptions", exceptions deleted.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "common/TextIds.h"
#include "common/dialogs/DialogFrame.h"
#include "common/dialogs/DialogIds.h"
#include "common/dialogs/SmallDialogs.h"
#include "config/forms/FormLayout.h"
#include "config/frame/ConfigDialog.h"
#include "config/taskmanager/TaskManagerDialogs.h"
#include "config/taskmanager/TaskmanagerIds.h"
#include "platform/MessageBox.h"

namespace config {

namespace {

struct FlagItem {
  int text;
  uint32_t flag;
};
constexpr FlagItem kFlagItems[] = {
    {common::kTextShowInTaskPanel, common::EXC_SHOW_IN_PANEL},
    {common::kTextShowInPopupMenu, common::EXC_SHOW_IN_POPUP},
    {common::kTextClose, common::EXC_CLOSE},
    {common::kTextHardClose, common::EXC_HARD},
};

// Check box states of a tree item (its state image).
constexpr UINT kUnchecked = INDEXTOSTATEIMAGEMASK(1);
constexpr UINT kChecked = INDEXTOSTATEIMAGEMASK(2);

class ExceptionsDialog : public ConfigDialog {
 public:
  // With a path, OK writes the result there and ends only once it is written.
  ExceptionsDialog(ConfigApp& app, const common::ExceptionList& list, std::wstring savePath = {})
      : ConfigDialog(app, IDD_EXCEPTIONS, IDM_OK_CANCEL), savePath_(std::move(savePath)) {
    for (size_t i = 0; i < list.size(); ++i) exceptions_.push_back(list[i]);
  }

  const common::ExceptionList& result() const { return result_; }

 protected:
  void OnSize(int, int) override { Layout(); }

  BOOL OnInitDialog() override {
    SetTitle(common::kTextExceptions);
    ConfigDialog::OnInitDialog();
    tree_ = Item(IDC_EXCEPTIONS_TREE);
    // Check boxes are turned on before the first item goes in.
    SetWindowLongPtrW(tree_, GWL_STYLE, GetWindowLongPtrW(tree_, GWL_STYLE) | TVS_CHECKBOXES);
    for (size_t i = 0; i < exceptions_.size(); ++i) InsertException(i);
    SetLabel(IDC_EXCEPTIONS_ADD, common::kTextAdd);
    SetLabel(IDC_EXCEPTIONS_DELETE, common::kTextDelete);
    Layout();
    return TRUE;
  }

  bool OnCommand(WORD id, WORD code, HWND control) override {
    switch (id) {
      case IDC_EXCEPTIONS_ADD:
        Add();
        return true;
      case IDC_EXCEPTIONS_DELETE:
        Delete();
        return true;
      default:
        return ConfigDialog::OnCommand(id, code, control);
    }
  }

  bool OnOk() override {
    Collect();
    if (savePath_.empty() || result_.Save(savePath_)) return true;
    platform::ShowMessageBox(window(), Text(common::kTextExceptionsNotSaved).c_str(), L"", MB_OK | MB_ICONERROR);
    return false;
  }

 private:
  // The exceptions still in the tree, in its order, with the flags ticked.
  void Collect() {
    result_ = common::ExceptionList();
    for (HTREEITEM root = TreeView_GetRoot(tree_); root; root = TreeView_GetNextSibling(tree_, root)) {
      common::Exception exception = exceptions_[IndexOf(root)];
      exception.flags = 0;
      for (HTREEITEM child = TreeView_GetChild(tree_, root); child; child = TreeView_GetNextSibling(tree_, child))
        if (IsChecked(child)) exception.flags |= static_cast<uint32_t>(DataOf(child));
      result_.Add(std::move(exception));
    }
  }

  HTREEITEM InsertItem(HTREEITEM parent, const std::wstring& text, LPARAM data, bool checked) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    insert.item.lParam = data;
    insert.item.stateMask = TVIS_STATEIMAGEMASK;
    insert.item.state = checked ? kChecked : kUnchecked;
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  }

  // The exception's root item (its data: the index into exceptions_) and
  // one check item per flag (its data: the flag).
  void InsertException(size_t index) {
    const common::Exception& exception = exceptions_[index];
    HTREEITEM root = InsertItem(TVI_ROOT, exception.name, static_cast<LPARAM>(index), true);
    for (const FlagItem& flag : kFlagItems)
      InsertItem(root, Text(flag.text), static_cast<LPARAM>(flag.flag), (exception.flags & flag.flag) != 0);
  }

  LPARAM DataOf(HTREEITEM item) const {
    TVITEMW data{};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return data.lParam;
  }
  size_t IndexOf(HTREEITEM root) const { return static_cast<size_t>(DataOf(root)); }

  bool IsChecked(HTREEITEM item) const {
    const UINT state =
        static_cast<UINT>(SendMessageW(tree_, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK));
    return (state & TVIS_STATEIMAGEMASK) == kChecked;
  }

  void Add() {
    std::wstring path;
    if (!common::BrowseForFile(window(), browseFolder_, path)) return;
    const std::optional<uint32_t> flags = common::AskExceptionFlags(window());
    if (!flags) return;
    exceptions_.push_back({path, *flags});
    InsertException(exceptions_.size() - 1);
  }

  void Delete() {
    HTREEITEM item = TreeView_GetSelection(tree_);
    if (!item) return;
    if (HTREEITEM parent = TreeView_GetParent(tree_, item)) item = parent;
    const std::wstring& name = exceptions_[IndexOf(item)].name;
    // "%s '%s'?" of the verb and the name.
    const std::wstring question = Text(common::kTextDelete) + L" '" + name + L"'?";
    if (platform::ShowMessageBox(window(), question.c_str(), L"", MB_YESNO) != IDYES) return;
    TreeView_DeleteItem(tree_, item);
  }

  void Layout() {
    // The tree above, the commands in rows at the bottom.
    std::vector<FormBlock> blocks(2);
    blocks[0] = {.lines = {{{IDC_EXCEPTIONS_TREE, FormFit::kRest}}}, .fillsRest = true};
    blocks[1].lines = {{{IDC_EXCEPTIONS_ADD, FormFit::kWrap}, {IDC_EXCEPTIONS_DELETE, FormFit::kWrap}}};
    LayOutForm(window(), common::dialogs::ContentArea(window()), blocks);
  }

  // Every exception the dialog showed, deleted ones too; the tree's roots
  // say which are left and in what order.
  std::vector<common::Exception> exceptions_;
  common::ExceptionList result_;
  std::wstring savePath_;
  std::wstring browseFolder_;
  HWND tree_ = nullptr;
};

}  // namespace

bool EditExceptions(ConfigApp& app, HWND owner, common::ExceptionList& list) {
  ExceptionsDialog dialog(app, list);
  if (!dialog.Run(owner)) return false;
  list = dialog.result();
  return true;
}

bool EditExceptionFile(ConfigApp& app, HWND owner, const std::wstring& path) {
  common::ExceptionList list;
  list.Load(path);
  ExceptionsDialog dialog(app, list, path);
  return dialog.Run(owner);
}

}  // namespace config
