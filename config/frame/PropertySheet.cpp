// orlocfg: the property sheet.
#include "config/frame/PropertySheet.h"

#include <commctrl.h>

#include "common/TextIds.h"
#include "common/dialogs/DialogIds.h"
#include "platform/ShellDialog.h"
#include "platform/SoftKeyBar.h"

namespace config {

namespace {

// The sheet's own buttons: the soft keys stand for OK and Cancel, and
// there is nothing to apply before the end.
constexpr int kSheetButtons[] = {IDOK, IDCANCEL, 0x3021 /* Apply */, 0x0009 /* Help */};

void PrepareSheet(HWND sheet) {
  ConfigApp& app = GetConfigApp();
  platform::InitDialogForScreen(sheet, kScreenFlags);
  for (int id : kSheetButtons)
    if (HWND button = GetDlgItem(sheet, id)) ShowWindow(button, SW_HIDE);
  platform::SoftKeyBarRequest request{sizeof(request), sheet, platform::kSoftKeyBarFromMenu, IDM_OK_CANCEL,
                                      app.instance};
  if (HWND bar = platform::CreateSoftKeyBar(request))
    platform::SetSoftKeyText(bar, IDCANCEL, app.Text(common::kTextCancel));
}

int CALLBACK SheetCallback(HWND sheet, UINT message, LPARAM) {
  if (message == PSCB_INITIALIZED) PrepareSheet(sheet);
  return 0;
}

}  // namespace

bool RunPropertySheet(ConfigApp& app, const std::vector<std::unique_ptr<ConfigPage>>& pages, HWND owner) {
  std::vector<PROPSHEETPAGEW> described;
  described.reserve(pages.size());
  for (const auto& page : pages) described.push_back(page->Describe());
  PROPSHEETHEADERW header{};
  header.dwSize = sizeof(header);
  // The device's sheet also takes a "maximized" flag; here the screen
  // preparation in the callback fills the screen.
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK;
  header.hwndParent = owner;
  header.hInstance = app.instance;
  header.pszCaption = kSheetCaption;
  header.nPages = static_cast<UINT>(described.size());
  header.nStartPage = 0;
  header.ppsp = described.data();
  header.pfnCallback = SheetCallback;
  return PropertySheetW(&header) == 1;
}

}  // namespace config
