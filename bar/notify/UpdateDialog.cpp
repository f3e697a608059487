// orlo: the new-version dialog (see UpdateDialog.h).
#include "bar/notify/UpdateDialog.h"

#include <cwchar>
#include <vector>

#include "bar/core/GuardedProc.h"
#include "bar/core/ModalLoop.h"
#include "bar/core/OwnWindow.h"
#include "bar/notify/NotifyButtons.h"
#include "bar/notify/NotifyDialogIds.h"
#include "common/TextIds.h"
#include "common/lang/LangTable.h"
#include "common/settings/Settings.h"
#include "common/update/UpdateAddress.h"
#include "common/update/UpdateResult.h"
#include "platform/ShellRun.h"

namespace orlo {

namespace {

const std::wstring& Text(int number) { return common::GetLangTable().GetText(number); }

void SetText(HWND dialog, int id, const std::wstring& text) { SetDlgItemTextW(dialog, id, text.c_str()); }

void InitDialog(HWND dialog) {
  SetText(dialog, IDC_NEW_VERSION_TEXT, Text(common::kTextNewVersionAvailable));
  SetText(dialog, IDC_INSTALLED_VERSION,
          VersionLine(Text(common::kTextInstalledVersion), common::kOwnVersionText, common::kOwnBuild));
  if (const DownloadButton* download = FindDownloadButton())
    SetText(dialog, IDC_AVAILABLE_VERSION,
            VersionLine(Text(common::kTextAvailableVersion), download->versionText, download->build));
  SetText(dialog, IDC_DOWNLOAD, Text(common::kTextDownload));
  SetText(dialog, IDCANCEL, Text(common::kTextCancel));
  // The day of this check is stored with the settings.
  common::GetSettings().SaveSettings();
}

void HideDownloadButton() {
  DownloadButton* download = FindDownloadButton();
  if (!download) return;
  download->visible = false;
  if (download->panelWindow) InvalidateRect(download->panelWindow, nullptr, FALSE);
}

// Opens the download address when it is a web address; anything else the
// server named is never handed to the shell, and the dialog says so.
void Download(HWND dialog) {
  const DownloadButton* download = FindDownloadButton();
  const std::wstring url = download ? download->url : std::wstring();
  if (!common::IsWebAddress(url) || !platform::ShellRun(url)) {
    SetText(dialog, IDC_NOT_DOWNLOADED, common::kNothingDownloaded);
    EnableWindow(GetDlgItem(dialog, IDC_DOWNLOAD), FALSE);
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    HideDownloadButton();
    return;
  }
  HideDownloadButton();
  EndDialog(dialog, 1);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDCANCEL:
          EndDialog(dialog, -1);
          return TRUE;
        case IDC_DOWNLOAD:
          Download(dialog);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

std::wstring VersionLine(const std::wstring& label, const std::wstring& version, int build) {
  std::vector<wchar_t> text(label.size() + version.size() + 32);
  std::swprintf(text.data(), text.size(), L"%ls:\n %ls (build %d)", label.c_str(), version.c_str(), build);
  return text.data();
}

INT_PTR ShowUpdateDialog() {
  const ModalLoopScope dialog;
  HINSTANCE instance = common::GetLangTable().instance;
  return DialogBoxParamW(instance ? instance : GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_NEW_VERSION),
                         OwnWindowInFront(), GuardedProc<DialogProc>, 0);
}

}  // namespace orlo
