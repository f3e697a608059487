// orlo: the frame the small dialogs share.
#include "bar/dialogs/DialogFrame.h"

#include "bar/core/ModalLoop.h"
#include "bar/core/OwnWindow.h"
#include "bar/dialogs/DialogIds.h"
#include "common/TextIds.h"
#include "common/lang/LangTable.h"
#include "platform/Handles.h"
#include "platform/ShellDialog.h"
#include "platform/SoftKeyBar.h"

namespace orlo::dialogs {

INT_PTR RunDialog(int templateId, HWND owner, DLGPROC procedure, LPARAM parameter) {
  // Lives until DialogBoxParamW has returned, so requests made while the dialog is up are posted
  // after it has closed.
  const ModalLoopScope dialog;
  return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), OwnWindowOrNone(owner), procedure,
                         parameter);
}

void ApplyLangText(HWND window, int number) {
  const std::wstring& text = common::GetLangTable().GetText(number);
  // An empty text leaves the caption from the dialog template in place.
  if (window && !text.empty()) SetWindowTextW(window, text.c_str());
}

HWND InitFullScreenDialog(HWND dialog) {
  platform::InitDialogForScreen(dialog, platform::kDialogFullScreenWithDone);
  platform::SoftKeyBarRequest request{sizeof(request), dialog, platform::kSoftKeyBarFromMenu, IDM_OK_CANCEL,
                                      GetModuleHandleW(nullptr)};
  HWND bar = platform::CreateSoftKeyBar(request);
  const std::wstring& cancel = common::GetLangTable().GetText(common::kTextCancel);
  if (bar && !cancel.empty()) platform::SetSoftKeyText(bar, IDCANCEL, cancel);
  return bar;
}

RECT ContentArea(HWND dialog) {
  RECT area{};
  // Finds the bar as the first child that reports soft keys, so the bar must exist before this is
  // called; without one the whole client area is returned.
  GetClientRect(dialog, &area);
  // The soft-key bar lies along the bottom, inside the client area.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (platform::SoftKeyCount(child) <= 0) continue;
    RECT bar{};
    GetWindowRect(child, &bar);
    // The child's rectangle is in screen coordinates; the two points of the RECT are mapped
    // together to the dialog's client area.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&bar), 2);
    // A bar whose top is at 294 in a client area 320 high leaves a bottom of 294. A bar reaching
    // above the area gives an empty rectangle, never an inverted one.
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
  // Declared after the DC so that the old font is selected back before the DC is released.
  platform::SelectScope selected(dc.get(), font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), L"T", 1, &size);
  return size.cy;
}

}  // namespace orlo::dialogs
