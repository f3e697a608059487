// orlocfg: the "Save as..." prompt of the colour editor.
#include "config/colors/SaveAsPrompt.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "common/TextIds.h"
#include "common/dialogs/DialogFrame.h"
#include "common/dialogs/DialogIds.h"
#include "config/colors/ColorsIds.h"
#include "config/colors/SchemeFile.h"
#include "platform/MessageBox.h"

namespace config {

namespace {

// Builds a two-field prompt in code, lays it out and hands back the names once OK is accepted. The
// names enter through the constructor, are copied into the edits when the dialog starts, and
// return to the members only at the end of OnOk, so a refused OK leaves the members as they were.
// The ids tie creation, layout and reading together, since controls are looked up by id each time.
constexpr int kFileLabelId = 100;
constexpr int kNameLabelId = 101;

// The height of the system font, which the prompt's rows are measured in.
int SystemFontHeight() {
  // A LOGFONT height is negative when it gives the character height, hence the absolute value.
  LOGFONTW font{};
  GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(font), &font);
  return std::abs(font.lfHeight);
}

// The child starts with no size and stays unseen until LayOut places it. For a child window the
// menu argument carries the control id.
HWND CreateChild(HWND dialog, const wchar_t* className, DWORD style, int id, const std::wstring& text) {
  HWND child = CreateWindowExW(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, dialog,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (child) {
    // A control created by hand starts with the system font, so the dialog's own is passed on.
    const LRESULT font = SendMessageW(dialog, WM_GETFONT, 0, 0);
    SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
  }
  return child;
}

}  // namespace

// Both names are cut here because EM_LIMITTEXT restrains typing but does not shorten text already
// in an edit: a 300-character file name enters as 259.
SaveAsPrompt::SaveAsPrompt(ConfigApp& app, std::wstring fileName, std::wstring displayName)
    : ConfigDialog(app, IDD_BROWSE, IDM_OK_CANCEL),
      fileName_(std::move(fileName).substr(0, kSaveAsFileNameMax)),
      displayName_(std::move(displayName).substr(0, kSaveAsDisplayNameMax)) {}

void SaveAsPrompt::OnSize(int, int) { LayOut(); }

BOOL SaveAsPrompt::OnInitDialog() {
  SetTitle(common::kTextSaveAs);
  CreateControls();
  ConfigDialog::OnInitDialog();
  // Runs after CreateControls, as rows whose control does not exist are skipped.
  LayOut();
  HWND file = Item(IDC_SAVE_AS_FILE);
  SetFocus(file);
  // Selects the whole name, so typing replaces it.
  SendMessageW(file, EM_SETSEL, 0, -1);
  return FALSE;  // the focus is placed
}

void SaveAsPrompt::CreateControls() {
  CreateChild(window(), L"STATIC", SS_NOPREFIX, kFileLabelId, Text(common::kTextFileName));
  HWND file = CreateChild(window(), L"EDIT", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, IDC_SAVE_AS_FILE, fileName_);
  CreateChild(window(), L"STATIC", SS_NOPREFIX, kNameLabelId, Text(common::kTextName));
  HWND name =
      CreateChild(window(), L"EDIT", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, IDC_SAVE_AS_NAME, displayName_);
  SendMessageW(file, EM_LIMITTEXT, kSaveAsFileNameMax, 0);
  SendMessageW(name, EM_LIMITTEXT, kSaveAsDisplayNameMax, 0);
}

// Below each other, 2 pixels from the left and 4 narrower than the client
// area; rows measured in the system font, or the dialog's font where that
// is taller.
void SaveAsPrompt::LayOut() {
  const RECT area = common::dialogs::ContentArea(window());
  const LRESULT dialogFont = SendMessageW(window(), WM_GETFONT, 0, 0);
  const int h = std::max(SystemFontHeight(),
                         common::dialogs::TextLineHeight(window(), reinterpret_cast<HFONT>(dialogFont)));
  const int left = area.left + 2;
  const int right = area.right - 2;
  // With h at 16 and the area's top at 0, the file label spans 7 to 23 and its edit 25 to 49; the
  // name label follows at 73 to 89 and its edit at 91 to 115. Each edit is h + 8 high, and a gap
  // of that same height separates the two pairs.
  const int fileTop = area.top + h + 9;
  const int nameLabelTop = fileTop + 2 * (h + 8);
  const int nameTop = nameLabelTop + h + 2;
  struct Row {
    int id, top, height;
  };
  for (const Row& row : {Row{kFileLabelId, area.top + 7, h}, Row{IDC_SAVE_AS_FILE, fileTop, h + 8},
                         Row{kNameLabelId, nameLabelTop, h}, Row{IDC_SAVE_AS_NAME, nameTop, h + 8}})
    if (HWND child = Item(row.id)) common::dialogs::PlaceChild(child, {left, row.top, right, row.top + row.height});
}

std::wstring SaveAsPrompt::FieldText(int id, int maxChars) const {
  // One extra character holds the terminator, and the zero fill makes a failed read come back as
  // an empty string.
  std::vector<wchar_t> text(static_cast<size_t>(maxChars) + 1, L'\0');
  GetDlgItemTextW(window(), id, text.data(), maxChars + 1);
  return text.data();
}

bool SaveAsPrompt::OnOk() {
  const std::wstring file = FieldText(IDC_SAVE_AS_FILE, kSaveAsFileNameMax);
  // No name, no file to save to: the prompt waits for one.
  if (file.empty()) return false;
  if (SchemeFileExists(file)) {
    const std::wstring question = InsertName(Text(common::kTextReplaceFile), file);
    if (platform::ShowMessageBox(window(), question.c_str(), L"", MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  }
  // Reached only with a non-empty file name that is new or confirmed for replacement. The display
  // name is taken unchecked and may be empty.
  fileName_ = file;
  displayName_ = FieldText(IDC_SAVE_AS_NAME, kSaveAsDisplayNameMax);
  return true;
}

}  // namespace config
