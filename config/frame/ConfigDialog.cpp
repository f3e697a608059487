// orlocfg: the dialog framework.
#include "config/frame/ConfigDialog.h"

#include <exception>

#include "common/TextIds.h"
#include "common/dialogs/DialogIds.h"
#include "common/settings/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/ShellDialog.h"
#include "platform/SoftKeyBar.h"

namespace config {

namespace {

// Connects a dialog window to a ConfigDialog object and sends its messages to that object's
// virtual handlers. Run passes the object along as the creation parameter; ModalProcedure takes it
// from WM_INITDIALOG and from a window property after that. Dispatch stores the window in the
// object before DialogProc picks a handler, so a handler can rely on window(). An exception that
// leaves a handler stops in Dispatch and goes to HandleDialogFailure, because it must not unwind
// through the system's window code.
constexpr wchar_t kBoundProperty[] = L"orlocfg.dialog";

// The length -1 makes both calls count the terminator: "abc" gives 4 units and a string of 3. A
// count of 1 is an empty text and 0 a failed conversion, so both get the fallback.
std::wstring FromUtf8(const char* text) {
  const int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (units <= 1) return L"Unknown error";
  std::wstring wide(static_cast<size_t>(units - 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), units);
  return wide;
}

}  // namespace

ConfigDialog::ConfigDialog(ConfigApp& app, int dialogId, int softKeyMenuId)
    : app_(app), dialogId_(dialogId), softKeyMenuId_(softKeyMenuId) {}

bool ConfigDialog::Run(HWND parent) {
  const INT_PTR result = DialogBoxParamW(app_.instance, MAKEINTRESOURCEW(dialogId_), parent, ModalProcedure,
                                         reinterpret_cast<LPARAM>(this));
  // The window is destroyed by now; clearing the handles keeps window() and softKeys() from
  // returning dead ones.
  window_ = nullptr;
  softKeys_ = nullptr;
  // A dialog that could not be created gives -1 and so counts as not confirmed.
  return result == IDOK;
}

INT_PTR CALLBACK ConfigDialog::ModalProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* dialog = static_cast<ConfigDialog*>(GetPropW(window, kBoundProperty));
  if (message == WM_INITDIALOG) dialog = reinterpret_cast<ConfigDialog*>(lParam);
  return Dispatch(dialog, window, message, wParam, lParam);
}

INT_PTR ConfigDialog::Dispatch(ConfigDialog* dialog, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG && dialog) {
    dialog->window_ = window;
    SetPropW(window, kBoundProperty, dialog);
  }
  if (message == WM_NCDESTROY) RemovePropW(window, kBoundProperty);
  // Messages that arrive before WM_INITDIALOG, such as WM_SETFONT, find no property and so no
  // object; they get the default handling.
  if (!dialog || dialog->window_ != window) return FALSE;
  try {
    return dialog->DialogProc(message, wParam, lParam);
  } catch (...) {
    return HandleDialogFailure(window, message);
  }
}

INT_PTR ConfigDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_PAINT:
      return OnPaint() ? TRUE : FALSE;
    case WM_NOTIFY:
      return lParam ? OnNotify(*reinterpret_cast<const NMHDR*>(lParam)) : FALSE;
    case WM_COMMAND:
      return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)) ? TRUE : FALSE;
    case WM_HSCROLL:
      OnHScroll(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
      return TRUE;
    case WM_SIZE:
      OnSize(LOWORD(lParam), HIWORD(lParam));
      return FALSE;
    default:
      return FALSE;
  }
}

bool ConfigDialog::OnCommand(WORD id, WORD code, HWND control) {
  (void)code;
  (void)control;
  if (id == IDOK) {
    // When OnOk refuses, the dialog stays open, yet the command still counts as handled.
    if (OnOk()) End(IDOK);
    return true;
  }
  if (id == IDCANCEL) {
    End(IDCANCEL);
    return true;
  }
  return false;
}

BOOL ConfigDialog::OnInitDialog() {
  platform::InitDialogForScreen(window_, screenFlags_);
  if (softKeyMenuId_) {
    platform::SoftKeyBarRequest request{sizeof(request), window_, platform::kSoftKeyBarFromMenu,
                                        static_cast<UINT>(softKeyMenuId_), app_.instance};
    softKeys_ = platform::CreateSoftKeyBar(request);
    if (softKeys_) platform::SetSoftKeyText(softKeys_, IDCANCEL, Text(common::kTextCancel));
  }
  return TRUE;
}

void ConfigDialog::SetLabel(int controlId, int textId) const {
  if (HWND control = Item(controlId)) SetWindowTextW(control, Text(textId).c_str());
}

void ConfigDialog::SetTitle(int textId) const { SetWindowTextW(window_, Text(textId).c_str()); }

void ConfigDialog::End(INT_PTR result) { EndDialog(window_, result); }

INT_PTR HandleDialogFailure(HWND window, UINT message) noexcept {
  try {
    try {
      // Rethrows the exception being handled so that its type can be sorted here; without an
      // active one this would terminate the process.
      throw;
    } catch (const common::LoadError& error) {
      GetConfigApp().EndRun(error.text());
    } catch (const std::exception& error) {
      platform::ShowMessageBox(nullptr, FromUtf8(error.what()).c_str(), L"Error", MB_ICONERROR);
    } catch (...) {
      platform::ShowMessageBox(nullptr, L"Unknown error", L"Error", MB_ICONERROR);
    }
  } catch (...) {
    // Reporting failed as well; the dialog goes on.
  }
  // A paint handler that threw may have left the update region set, and WM_PAINT would then come
  // again at once, with a new error box each time.
  if (message == WM_PAINT) ValidateRect(window, nullptr);
  return FALSE;
}

}  // namespace config
