// orlocfg: the dialog framework every page and sub-dialog of the program is
// built on. A ConfigDialog runs its dialog resource modally (Run) or, as a
// ConfigPage, as a page of the property sheet; its procedure dispatches the
// messages to the virtual handlers below. Each dialog sets its labels from
// the program's text table at initialisation.
#pragma once
#include <windows.h>

#include <string>

#include "config/frame/ConfigApp.h"

namespace config {

// The shell's screen preparation of every dialog: full screen with Done.
inline constexpr DWORD kScreenFlags = 5;
// That of the gesture map dialog: full screen, no room kept for soft keys.
inline constexpr DWORD kScreenFlagsNoSoftKeys = 17;

class ConfigDialog {
 public:
  // softKeyMenuId 0: no soft-key bar.
  ConfigDialog(ConfigApp& app, int dialogId, int softKeyMenuId);
  virtual ~ConfigDialog() = default;
  ConfigDialog(const ConfigDialog&) = delete;
  ConfigDialog& operator=(const ConfigDialog&) = delete;

  // Modal, from the dialog resource; true when the dialog ended with IDOK.
  virtual bool Run(HWND parent);

  HWND window() const { return window_; }
  HWND softKeys() const { return softKeys_; }
  int dialogId() const { return dialogId_; }

 protected:
  // WM_INITDIALOG etc. reach the handlers through here; the default answers
  // FALSE for what none of them handles.
  virtual INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam);
  // True when the dialog painted itself.
  virtual bool OnPaint() { return false; }
  virtual INT_PTR OnNotify(const NMHDR& header) {
    (void)header;
    return FALSE;
  }
  // IDOK: OnOk, and the dialog ends with IDOK when it returns true; IDCANCEL
  // ends it with IDCANCEL. True when the command was handled.
  virtual bool OnCommand(WORD id, WORD code, HWND control);
  virtual bool OnOk() { return true; }
  virtual void OnHScroll(WORD code, HWND control) {
    (void)code;
    (void)control;
  }
  // The screen preparation and the soft-key bar (Cancel in Text(28)).
  virtual BOOL OnInitDialog();
  // WM_SIZE: the client area's new size, for dialogs that lay their
  // controls out from it.
  virtual void OnSize(int width, int height) {
    (void)width;
    (void)height;
  }

  ConfigApp& app() const { return app_; }
  const std::wstring& Text(int id) const { return app_.Text(id); }
  HWND Item(int id) const { return GetDlgItem(window_, id); }
  // The control's text becomes Text(textId) (empty when the table has none).
  void SetLabel(int controlId, int textId) const;
  // The dialog's title becomes Text(textId), in place of the template's.
  void SetTitle(int textId) const;
  void SetScreenFlags(DWORD flags) { screenFlags_ = flags; }
  // Ends a modal dialog with the result.
  void End(INT_PTR result);

  // Binds the window to this object (first message of a modal run, or the
  // page's WM_INITDIALOG) and dispatches behind the program's boundary.
  static INT_PTR Dispatch(ConfigDialog* dialog, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static INT_PTR CALLBACK ModalProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  ConfigApp& app_;
  int dialogId_;
  int softKeyMenuId_;
  DWORD screenFlags_ = kScreenFlags;
  HWND window_ = nullptr;
  HWND softKeys_ = nullptr;
};

// What a dialog procedure of orlocfg answers when its handling threw: a
// load error ends the run (ConfigApp::EndRun), any other failure is shown
// in a box titled "Error" and the dialog goes on. Called in a catch block.
INT_PTR HandleDialogFailure(HWND window, UINT message) noexcept;

}  // namespace config
