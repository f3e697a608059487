// orlocfg: the property sheet.
#include "config/frame/PropertySheet.h"

#include <commctrl.h>

#include <algorithm>

#include "common/TextIds.h"
#include "common/dialogs/DialogFrame.h"
#include "common/dialogs/DialogIds.h"
#include "platform/ShellDialog.h"
#include "platform/SoftKeyBar.h"

namespace config {

namespace {

// The sheet's own buttons: the soft keys stand for OK and Cancel, and
// there is nothing to apply before the end.
constexpr int kSheetButtons[] = {IDOK, IDCANCEL, 0x3021 /* Apply */, 0x0009 /* Help */};
constexpr UINT_PTR kLayoutSubclass = 1;

HWND TabControl(HWND sheet) { return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0)); }

// The tab control fills the sheet above its soft keys, with a small edge;
// the tabs stay in one row, scrolled by the control's arrows when they do
// not all fit. Every page made so far fills the tab control's display area,
// as the sheet places the pages it makes later.
void LayoutSheet(HWND sheet) {
  HWND tabs = TabControl(sheet);
  if (!tabs) return;
  const RECT content = common::dialogs::ContentArea(sheet);
  RECT edge{0, 0, 2, 2};
  MapDialogRect(sheet, &edge);
  const RECT tabArea{content.left + edge.right, content.top + edge.bottom, content.right - edge.right,
                     std::max(content.bottom - edge.bottom, content.top + edge.bottom + 1)};
  common::dialogs::PlaceChild(tabs, tabArea);

  RECT display{};
  GetClientRect(tabs, &display);
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  MapWindowPoints(tabs, sheet, reinterpret_cast<POINT*>(&display), 2);
  const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_INDEXTOHWND, static_cast<WPARAM>(i), 0)))
      common::dialogs::PlaceChild(page, display);
}

LRESULT CALLBACK SheetLayoutProcedure(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR) {
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = DefSubclassProc(sheet, message, wParam, lParam);
      LayoutSheet(sheet);
      return result;
    }
    case WM_DISPLAYCHANGE:
      // The screen turned or changed: fill it again.
      platform::InitDialogForScreen(sheet, kScreenFlags);
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(sheet, SheetLayoutProcedure, kLayoutSubclass);
      break;
    default:
      break;
  }
  return DefSubclassProc(sheet, message, wParam, lParam);
}

void PrepareSheet(HWND sheet) {
  ConfigApp& app = GetConfigApp();
  platform::InitDialogForScreen(sheet, kScreenFlags);
  for (int id : kSheetButtons)
    if (HWND button = GetDlgItem(sheet, id)) ShowWindow(button, SW_HIDE);
  platform::SoftKeyBarRequest request{sizeof(request), sheet, platform::kSoftKeyBarFromMenu, IDM_OK_CANCEL,
                                      app.instance};
  if (HWND bar = platform::CreateSoftKeyBar(request))
    platform::SetSoftKeyText(bar, IDCANCEL, app.Text(common::kTextCancel));
  if (HWND tabs = TabControl(sheet)) {
    const LONG style = GetWindowLongW(tabs, GWL_STYLE);
    SetWindowLongW(tabs, GWL_STYLE, style & ~static_cast<LONG>(TCS_MULTILINE));
  }
  LayoutSheet(sheet);
  SetWindowSubclass(sheet, SheetLayoutProcedure, kLayoutSubclass, 0);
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
  // The device's sheet also takes a "maximized" flag, which this system's
  // sheet does not know (its bit means something else here); the screen
  // preparation in the callback fills the screen instead.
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
