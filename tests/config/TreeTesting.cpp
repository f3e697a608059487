/*
 * Walks a two-level tree view with common-control messages and turns it into handles, texts and a
 * one-line outline that tests can compare; the handle FindItem yields is what the check and
 * selection helpers take. SendMessageW returns only after the window's own thread has handled the
 * message, so a change made from the script thread is in effect when its helper returns. The other
 * helpers press dialog commands, find controls that stick out of the content area, save a
 * screenshot once the title shows, and install the hooks that run the shared dialogs with
 * orlocfg's instance, failure handler and texts.
 */
#include "TreeTesting.h"

#include <gtest/gtest.h>

#include <chrono>

#include "../dialogs/DialogTesting.h"
#include "common/dialogs/DialogFrame.h"
#include "common/dialogs/DialogHost.h"
#include "config/frame/ConfigApp.h"
#include "config/frame/ConfigDialog.h"
#include "platform/MessageBox.h"
#include "platform/SoftKeyBar.h"

namespace config_test {

namespace {

std::vector<HTREEITEM> Siblings(HWND tree, HTREEITEM first) {
  std::vector<HTREEITEM> items;
  // A null first item, from an empty tree or a childless item, gives an empty list.
  for (HTREEITEM item = first; item; item = TreeView_GetNextSibling(tree, item)) items.push_back(item);
  return items;
}

}  // namespace

std::vector<HTREEITEM> Roots(HWND tree) { return Siblings(tree, TreeView_GetRoot(tree)); }

std::vector<HTREEITEM> Children(HWND tree, HTREEITEM item) { return Siblings(tree, TreeView_GetChild(tree, item)); }

std::wstring ItemText(HWND tree, HTREEITEM item) {
  // The zeroed buffer yields an empty text if the item cannot be read; a text longer than 299
  // characters is cut.
  wchar_t text[300] = {};
  TVITEMW data{};
  data.mask = TVIF_TEXT;
  data.hItem = item;
  data.pszText = text;
  data.cchTextMax = 300;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
  return text;
}

bool ItemChecked(HWND tree, HTREEITEM item) {
  const UINT state =
      static_cast<UINT>(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK));
  // The state image index sits in bits 12 to 15: 2 (0x2000) is a ticked box, 1 (0x1000) an empty
  // one. An item without a box has index 0 and reads as not checked.
  return (state & TVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
}

void SetItemChecked(HWND tree, HTREEITEM item, bool checked) {
  TVITEMW state{};
  state.mask = TVIF_STATE;
  state.hItem = item;
  // The mask confines the write to the image bits, so selection and expansion stay as they are.
  state.stateMask = TVIS_STATEIMAGEMASK;
  state.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
  SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&state));
}

std::wstring Outline(HWND tree) {
  std::wstring outline;
  for (HTREEITEM root : Roots(tree)) {
    if (!outline.empty()) outline += L" | ";
    outline += ItemText(tree, root) + L":";
    std::vector<std::wstring> children;
    for (HTREEITEM child : Children(tree, root)) children.push_back(ItemText(tree, child));
    // A root without children keeps only its colon: A with x and y, then B with none, gives "A: x,
    // y | B:".
    if (!children.empty()) outline += L" " + dialogs_test::Join(children);
  }
  return outline;
}

HTREEITEM FindItem(HWND tree, const std::wstring& text) {
  for (HTREEITEM root : Roots(tree)) {
    // A root is compared before its own children, and the first exact match wins when texts
    // repeat.
    if (ItemText(tree, root) == text) return root;
    for (HTREEITEM child : Children(tree, root))
      if (ItemText(tree, child) == text) return child;
  }
  return nullptr;
}

void SelectItem(HWND tree, HTREEITEM item) {
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

HTREEITEM SelectedItem(HWND tree) { return TreeView_GetSelection(tree); }

void Command(HWND dialog, int id) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

bool IsEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
bool IsShown(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }

std::vector<int> ControlsOutside(HWND dialog) {
  const RECT area = common::dialogs::ContentArea(dialog);
  std::vector<int> outside;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // Hidden controls take no room, and a soft key bar lies below the content area on purpose, so
    // neither counts.
    if (!IsWindowVisible(child) || platform::SoftKeyCount(child) > 0) continue;
    const int id = GetWindowLongW(child, GWL_ID);
    RECT rect{};
    GetWindowRect(child, &rect);
    // The two corners of the rectangle go from screen to dialog client coordinates, the ones
    // ContentArea is compared in.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    wchar_t kind[32] = {};
    GetClassNameW(child, kind, 32);
    // A combo box's window takes its drop-down list's height too.
    if (!_wcsicmp(kind, L"ComboBox")) {
      COMBOBOXINFO info{};
      info.cbSize = sizeof(info);
      if (GetComboBoxInfo(child, &info)) {
        RECT field = info.rcItem;
        // The closed height is the field's bottom plus a margin below equal to the one above: a
        // field from 3 to 19 makes the box 22 high.
        rect.bottom = rect.top + field.bottom + (field.top > 0 ? field.top : 0);
      }
    }
    if (rect.left < area.left || rect.top < area.top || rect.right > area.right || rect.bottom > area.bottom)
      outside.push_back(id);
  }
  return outside;
}

bool ScreenshotOf(const std::string& name, HWND dialog, const testing_device::BootedDevice& device) {
  const std::wstring title = dialogs_test::TextOf(dialog);
  testing_device::BringForward(GetAncestor(dialog, GA_ROOT));
  // A title that never shows fails the test but does not stop the screenshot; the return value
  // tells only whether that was saved.
  EXPECT_TRUE(testing_device::WaitUntil([&] { return device.ShownTitle() == title; }, std::chrono::seconds(5)))
      << "the taskbar shows " << testing::PrintToString(device.ShownTitle());
  return testing_device::SaveScreenshot(name);
}

namespace {

INT_PTR RunConfigDialog(int templateId, HWND owner, DLGPROC procedure, LPARAM parameter) {
  return DialogBoxParamW(config::GetConfigApp().instance, MAKEINTRESOURCEW(templateId), owner, procedure, parameter);
}

INT_PTR DispatchConfigDialog(DLGPROC procedure, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return procedure(dialog, message, wParam, lParam);
  } catch (...) {
    return config::HandleDialogFailure(dialog, message);
  }
}

std::wstring ConfigText(int number) { return config::GetConfigApp().Text(number); }

}  // namespace

void UseConfigDialogHost() { common::dialogs::SetDialogHost({RunConfigDialog, DispatchConfigDialog, ConfigText}); }

HWND WaitForMessageBox() { return dialogs_test::WaitForDialog(L""); }

std::wstring MessageText(HWND box) { return dialogs_test::TextOf(GetDlgItem(box, platform::kMessageBoxTextId)); }

}  // namespace config_test
