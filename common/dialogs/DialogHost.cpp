// The plain host of the small dialogs, used until the program sets its own.
#include "common/dialogs/DialogHost.h"

#include "common/lang/LangTable.h"

namespace common::dialogs {

namespace {

INT_PTR PlainRun(int templateId, HWND owner, DLGPROC procedure, LPARAM parameter) {
  return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), owner, procedure, parameter);
}

INT_PTR PlainDispatch(DLGPROC procedure, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return procedure(dialog, message, wParam, lParam);
  } catch (...) {
    // Nobody to tell: the message is answered as not handled.
    OutputDebugStringW(L"dialog: a procedure failed\n");
    if (message == WM_PAINT) ValidateRect(dialog, nullptr);
    return FALSE;
  }
}

std::wstring LanguageText(int number) { return GetLangTable().GetText(number); }

DialogHost& Current() {
  static DialogHost host{PlainRun, PlainDispatch, LanguageText};
  return host;
}

}  // namespace

void SetDialogHost(const DialogHost& host) { Current() = host; }

const DialogHost& Host() { return Current(); }

}  // namespace common::dialogs
