// Platform layer: the contact chooser, a modal dialog made in memory that
// fills the device's screen below the system taskbar and lists by name the
// contacts holding the property asked for. A tap on a row and OK, a double
// tap on a row, or Enter on a selected row chooses; Cancel, Escape or closing
// the dialog does not. The title area's "ok" with no row selected closes it
// as Cancel does.
#include <algorithm>
#include <vector>

#include "platform/ContactChooser.h"
#include "platform/DeviceScreen.h"
#include "platform/PimStore.h"
#include "platform/PimStoreRecords.h"
#include "platform/ShellDialog.h"

namespace platform::pim {

namespace {

struct Chooser {
  std::vector<ContactSummary> contacts;  // in the order of the list's rows
  uint32_t chosen = 0;
};

// The contacts holding the tag, by name without regard to case, then by
// identifier so that namesakes keep a steady order.
std::vector<ContactSummary> ContactsToOffer(uint32_t requiredTag) {
  std::vector<ContactSummary> offered;
  for (ContactSummary& contact : ListContacts())
    if (HasProperty(contact, requiredTag)) offered.push_back(std::move(contact));
  std::stable_sort(offered.begin(), offered.end(), [](const ContactSummary& a, const ContactSummary& b) {
    int order = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.name.c_str(), -1, b.name.c_str(), -1);
    return order == CSTR_LESS_THAN || (order == CSTR_EQUAL && a.oid < b.oid);
  });
  return offered;
}

// A template with a caption and the dialog font, and no controls: the
// dialog makes them itself, laid out for the screen it gets.
std::vector<WORD> ChooserTemplate() {
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
  auto* dialog = reinterpret_cast<DLGTEMPLATE*>(words.data());
  dialog->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | WS_CLIPCHILDREN;
  dialog->cx = 120;
  dialog->cy = 160;
  auto append = [&](const wchar_t* text) {
    for (; *text; ++text) words.push_back(static_cast<WORD>(*text));
    words.push_back(0);
  };
  words.push_back(0);  // no menu
  words.push_back(0);  // the standard dialog class
  append(kChooserTitle);
  words.push_back(9);  // point size
  append(L"Tahoma");
  return words;
}

HWND MakeChild(HWND dialog, const wchar_t* className, const wchar_t* text, DWORD style, int id) {
  HWND child = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, dialog,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(child, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
  return child;
}

void LayOut(HWND dialog) {
  RECT client{};
  GetClientRect(dialog, &client);
  const int gap = ScaleForDpi(4);
  const int buttonHeight = ScaleForDpi(24);
  const int buttonsTop = client.bottom - gap - buttonHeight;
  const int half = client.right / 2;
  const RECT list{gap, gap, client.right - gap, std::max<LONG>(gap, buttonsTop - gap)};
  auto place = [&](int id, const RECT& r) {
    SetWindowPos(GetDlgItem(dialog, id), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  };
  place(kChooserListId, list);
  place(kChooserEmptyNoteId, list);
  place(IDOK, {gap, buttonsTop, half - gap / 2, buttonsTop + buttonHeight});
  place(IDCANCEL, {half + gap / 2, buttonsTop, client.right - gap, buttonsTop + buttonHeight});
}

void FillList(HWND dialog, const Chooser& chooser) {
  HWND list = MakeChild(dialog, L"LISTBOX", L"",
                        WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, kChooserListId);
  SendMessageW(list, LB_SETITEMHEIGHT, 0, ScaleForDpi(20));
  for (const ContactSummary& contact : chooser.contacts)
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(contact.name.c_str()));
  HWND note = MakeChild(dialog, L"STATIC", kChooserEmptyNote, SS_CENTER, kChooserEmptyNoteId);
  ShowWindow(chooser.contacts.empty() ? list : note, SW_HIDE);
}

void Init(HWND dialog, Chooser& chooser) {
  SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&chooser));
  FillList(dialog, chooser);
  MakeChild(dialog, L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_DISABLED, IDOK);
  MakeChild(dialog, L"BUTTON", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL);
  InitDialogForScreen(dialog, kDialogFullScreenWithDone);
  LayOut(dialog);
  SetForegroundWindow(dialog);
  SetFocus(GetDlgItem(dialog, chooser.contacts.empty() ? IDCANCEL : kChooserListId));
}

int SelectedRow(HWND dialog) {
  return static_cast<int>(SendDlgItemMessageW(dialog, kChooserListId, LB_GETCURSEL, 0, 0));
}

// Ends the dialog with the selected row's contact; false without one.
bool ChooseSelected(HWND dialog, Chooser& chooser) {
  int row = SelectedRow(dialog);
  if (row < 0 || row >= static_cast<int>(chooser.contacts.size())) return false;
  chooser.chosen = chooser.contacts[row].oid;
  EndDialog(dialog, IDOK);
  return true;
}

void OnCommand(HWND dialog, Chooser& chooser, WORD id, WORD code) {
  switch (id) {
    case kChooserListId:
      if (code == LBN_SELCHANGE) EnableWindow(GetDlgItem(dialog, IDOK), SelectedRow(dialog) >= 0);
      if (code == LBN_DBLCLK) ChooseSelected(dialog, chooser);
      break;
    case IDOK:
      if (!ChooseSelected(dialog, chooser)) EndDialog(dialog, IDCANCEL);
      break;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      break;
  }
}

INT_PTR CALLBACK ChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    Init(dialog, *reinterpret_cast<Chooser*>(lParam));
    return FALSE;  // Init placed the focus
  }
  auto* chooser = reinterpret_cast<Chooser*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (!chooser) return FALSE;
  switch (message) {
    case WM_COMMAND:
      OnCommand(dialog, *chooser, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_SIZE:
      // Also when the device shell fits the dialog to a turned screen.
      LayOut(dialog);
      return TRUE;
  }
  return FALSE;
}

// Whether the contact is still in the store (it may have gone while the
// chooser was open).
bool StillThere(uint32_t oid) {
  records::StoreLock lock;
  if (!lock.held()) return false;
  UniqueKey store = records::OpenStore(KEY_READ, false);
  return store && records::ReadContact(store.get(), oid).has_value();
}

}  // namespace

bool ChooseContact(HWND owner, uint32_t requiredTag, uint32_t& oid) {
  if ((owner && !IsWindow(owner)) || !StoreAvailable()) return false;
  Chooser chooser;
  chooser.contacts = ContactsToOffer(requiredTag);
  std::vector<WORD> dialog = ChooserTemplate();
  INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(dialog.data()),
                                           owner, ChooserProc, reinterpret_cast<LPARAM>(&chooser));
  if (result != IDOK || chooser.chosen == 0 || !StillThere(chooser.chosen)) return false;
  oid = chooser.chosen;
  return true;
}

}  // namespace platform::pim
