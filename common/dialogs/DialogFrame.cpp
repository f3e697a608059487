// Shared by orlo and orlocfg: the frame the small dialogs share.
#include "common/dialogs/DialogFrame.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

#include "common/dialogs/DialogHost.h"
#include "common/dialogs/DialogIds.h"
#include "common/TextIds.h"
#include "platform/Handles.h"
#include "platform/ShellDialog.h"
#include "platform/SoftKeyBar.h"

namespace common::dialogs {

INT_PTR RunDialog(int templateId, HWND owner, DLGPROC procedure, LPARAM parameter) {
  return Host().runModal(templateId, owner, procedure, parameter);
}

// The window keeps the text it already has when the host answers with an empty one.
void ApplyLangText(HWND window, int number) {
  const std::wstring text = Host().text(number);
  if (window && !text.empty()) SetWindowTextW(window, text.c_str());
}

HWND InitFullScreenDialog(HWND dialog) {
  platform::InitDialogForScreen(dialog, platform::kDialogFullScreenWithDone);
  platform::SoftKeyBarRequest request{sizeof(request), dialog, platform::kSoftKeyBarFromMenu, IDM_OK_CANCEL,
                                      GetModuleHandleW(nullptr)};
  HWND bar = platform::CreateSoftKeyBar(request);
  const std::wstring cancel = Host().text(common::kTextCancel);
  if (bar && !cancel.empty()) platform::SetSoftKeyText(bar, IDCANCEL, cancel);
  return bar;
}

RECT ContentArea(HWND dialog) {
  RECT area{};
  GetClientRect(dialog, &area);
  // The soft-key bar lies along the bottom, inside the client area.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // The bar is recognised by having at least one soft key, and the first such child ends the
    // search.
    if (platform::SoftKeyCount(child) <= 0) continue;
    RECT bar{};
    GetWindowRect(child, &bar);
    // GetWindowRect answers in screen coordinates, so both corners are mapped into the dialog's
    // client area before comparing.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&bar), 2);
    // A client bottom of 320 and a bar top of 294 end the area at 294. A bar starting above the
    // area gives an empty height, not a negative one.
    if (bar.top < area.bottom) area.bottom = bar.top > area.top ? bar.top : area.top;
    break;
  }
  return area;
}

void PlaceChild(HWND child, const RECT& at) {
  MoveWindow(child, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
}

int TextLineHeight(HWND window, HFONT font) {
  platform::WindowDc dc(window);
  // The font must be selected before measuring, because a fresh device context does not carry the
  // window's font. A null font falls back to the system font.
  platform::SelectScope selected(dc.get(), font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), L"T", 1, &size);
  return size.cy;
}

// The list is created with no size, so the caller must place it and then fit its column. Windows
// asks the owner for the row height during creation, so the dialog must be able to answer
// WM_MEASUREITEM before this is called.
HWND CreateOwnerDrawnList(HWND dialog, int id, const wchar_t* columnTitle) {
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED |
                                  LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS,
                              0, 0, 0, 0, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
  if (!list) return nullptr;
  if (HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)))
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH | (columnTitle ? LVCF_TEXT : 0);
  column.cx = 100;
  column.pszText = const_cast<wchar_t*>(columnTitle);
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  return list;
}

void FitListColumn(HWND list) {
  RECT client{};
  GetClientRect(list, &client);
  // The lower bound keeps the column usable while the list is still tiny: a client width of 240
  // gives 220, a width of 30 gives 20.
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(std::max<LONG>(client.right - 20, 20), 0));
}

void AppendListRow(HWND list, const std::wstring& text) {
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  // An index equal to the current count appends. The list does not sort, so row numbers match the
  // order of the calls, which lets callers use them as indexes into their own vectors.
  item.iItem = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  item.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

bool IsDotEntry(const wchar_t* name) { return !wcscmp(name, L".") || !wcscmp(name, L".."); }

}  // namespace common::dialogs
