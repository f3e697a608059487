// orlocfg: a page of the property sheet.
#include "config/frame/ConfigPage.h"

namespace config {

namespace {

// Lets a ConfigDialog serve as a page of a property sheet. Describe puts the object's address into
// the page description, PageProcedure reads it back at WM_INITDIALOG and keeps it in a window
// property, and the base class's Dispatch does the rest. The object must therefore outlive the
// sheet.
constexpr wchar_t kPageProperty[] = L"orlocfg.page";

}  // namespace

ConfigPage::ConfigPage(ConfigApp& app, int dialogId, int titleTextId)
    : ConfigDialog(app, dialogId, 0), titleTextId_(titleTextId) {}

PROPSHEETPAGEW ConfigPage::Describe() {
  PROPSHEETPAGEW page{};
  page.dwSize = sizeof(page);
  page.dwFlags = PSP_USETITLE;
  page.hInstance = app().instance;
  page.pszTemplate = MAKEINTRESOURCEW(dialogId());
  page.pfnDlgProc = PageProcedure;
  page.pszTitle = Text(titleTextId_).c_str();
  page.lParam = reinterpret_cast<LPARAM>(this);
  return page;
}

INT_PTR CALLBACK ConfigPage::PageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* page = static_cast<ConfigPage*>(GetPropW(window, kPageProperty));
  if (message == WM_INITDIALOG && lParam) {
    // The sheet passes a copy of the page's description.
    page = reinterpret_cast<ConfigPage*>(reinterpret_cast<const PROPSHEETPAGEW*>(lParam)->lParam);
    SetPropW(window, kPageProperty, page);
  }
  if (message == WM_NCDESTROY) RemovePropW(window, kPageProperty);
  return Dispatch(page, window, message, wParam, lParam);
}

INT_PTR ConfigPage::OnNotify(const NMHDR& header) {
  if (header.code != static_cast<UINT>(PSN_APPLY)) return FALSE;
  Apply();
  // The sheet reads its answer from DWLP_MSGRESULT; the TRUE returned below only says that this
  // value is to be used.
  SetWindowLongPtrW(window(), DWLP_MSGRESULT, PSNRET_NOERROR);
  return TRUE;
}

bool ConfigPage::OnCommand(WORD id, WORD code, HWND control) {
  (void)id;
  (void)code;
  (void)control;
  // The base version would call EndDialog, which must not be used on a page.
  return false;
}

}  // namespace config
