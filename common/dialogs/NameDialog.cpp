// Shared by orlo and orlocfg: the name prompt: a label and one text field, full screen with the
// OK / Cancel soft keys.
#include <vector>

#include "common/dialogs/DialogHost.h"
#include "common/dialogs/DialogFrame.h"
#include "common/dialogs/DialogIds.h"
#include "common/dialogs/SmallDialogs.h"
#include "common/TextIds.h"
#include "platform/DeviceScreen.h"

namespace common {

namespace {

// Carries the initial text into the dialog and the entered text back out; it lives on AskName's
// stack for the length of the modal loop.
struct NamePrompt {
  std::wstring text;
};

void LayOut(HWND dialog) {
  HWND label = GetDlgItem(dialog, IDC_NAME_LABEL);
  HWND field = GetDlgItem(dialog, IDC_NAME_FIELD);
  // A size message may come before the controls exist.
  if (!label || !field) return;
  const RECT area = dialogs::ContentArea(dialog);
  const int gap = platform::ScaleForDpi(4);
  const HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
  const int line = dialogs::TextLineHeight(dialog, font);
  // With an area starting at 0, a gap of 4 and a line of 16, the label spans 4 to 20 and the field
  // 24 to 48, the extra 8 pixels giving the edit field room around its text.
  const int labelBottom = area.top + gap + line;
  dialogs::PlaceChild(label, {area.left + gap, area.top + gap, area.right - gap, labelBottom});
  dialogs::PlaceChild(field, {area.left + gap, labelBottom + gap, area.right - gap, labelBottom + gap + line + 8});
}

void Init(HWND dialog, const NamePrompt& prompt) {
  dialogs::InitFullScreenDialog(dialog);
  dialogs::ApplyLangText(GetDlgItem(dialog, IDC_NAME_LABEL), common::kTextName);
  HWND field = GetDlgItem(dialog, IDC_NAME_FIELD);
  SetWindowTextW(field, prompt.text.c_str());
  LayOut(dialog);
  SetForegroundWindow(dialog);
  SetFocus(field);
  // Selects the whole text, so typing replaces the suggested name.
  SendMessageW(field, EM_SETSEL, 0, -1);
}

// The field's content, cut to the longest name the prompt gives back.
std::wstring FieldText(HWND dialog) {
  std::vector<wchar_t> text(kNameDialogMaxChars + 1, L'\0');
  // The size passed includes the terminator, hence the extra element in the buffer. Longer input
  // is cut, and an empty field gives an empty string.
  GetDlgItemTextW(dialog, IDC_NAME_FIELD, text.data(), static_cast<int>(text.size()));
  return text.data();
}

INT_PTR CALLBACK NameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    Init(dialog, *reinterpret_cast<NamePrompt*>(lParam));
    return FALSE;  // Init placed the focus
  }
  auto* prompt = reinterpret_cast<NamePrompt*>(GetWindowLongPtrW(dialog, DWLP_USER));
  // No prompt is attached until WM_INITDIALOG has stored it.
  if (!prompt) return FALSE;
  switch (message) {
    case WM_SIZE:
      LayOut(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          prompt->text = FieldText(dialog);
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

// The dialog edits a copy, so the caller's text is untouched on cancel or failure. An empty name
// confirmed with OK is still returned as true.
bool AskName(HWND owner, std::wstring& text) {
  NamePrompt prompt{text};
  if (dialogs::RunDialog(IDD_NAME, owner, dialogs::HostedProc<NameProc>, reinterpret_cast<LPARAM>(&prompt)) != IDOK)
    return false;
  text = prompt.text;
  return true;
}

}  // namespace common
