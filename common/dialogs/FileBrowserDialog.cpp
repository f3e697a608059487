// Shared by orlo and orlocfg: the file and folder picker (see FileBrowserDialog.h).
#include "common/dialogs/FileBrowserDialog.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "common/dialogs/DialogHost.h"
#include "common/dialogs/DialogFrame.h"
#include "common/dialogs/DialogIds.h"
#include "common/dialogs/SmallDialogs.h"
#include "platform/Shortcut.h"
#include "platform/SpecialFolders.h"

namespace common {

namespace {

// Posted by a tap on a row: the list is refilled once its own handling of
// the tap is over.
constexpr UINT kOpenRowMessage = WM_APP + 1;

constexpr wchar_t kUpName[] = L"..";

// The declaration order of EntryKind is the display order, Up before Folder before File, so
// reordering the enum would reorder the list.
int KindOrder(FileBrowserDialog::EntryKind kind) { return static_cast<int>(kind); }

bool ShownBefore(const FileBrowserDialog::Entry& a, const FileBrowserDialog::Entry& b) {
  if (a.kind != b.kind) return KindOrder(a.kind) < KindOrder(b.kind);
  return lstrcmpiW(a.displayName.c_str(), b.displayName.c_str()) < 0;
}

}  // namespace

std::wstring ShellDisplayName(const std::wstring& path) {
  SHFILEINFOW info{};
  // An empty display name counts as no answer, just like a failed call.
  if (SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), SHGFI_DISPLAYNAME) && info.szDisplayName[0])
    return info.szDisplayName;
  const size_t slash = path.find_last_of(L"\\/");
  // "\Docs\a.txt" gives "a.txt", and a path without a separator is returned whole.
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

FileBrowserDialog::FileBrowserDialog(Mode mode, std::wstring folder) : mode_(mode), folder_(std::move(folder)) {}

std::vector<FileBrowserDialog::Entry> FileBrowserDialog::ListEntries(const std::wstring& folder, Mode mode) {
  std::vector<Entry> entries;
  // The root is the empty string and its subfolders look like "\Docs", so a backslash in the path
  // means there is a level above to go to.
  if (!folder.empty() && folder.find(L'\\') != std::wstring::npos) {
    Entry up;
    up.kind = EntryKind::Up;
    up.name = up.displayName = kUpName;
    entries.push_back(std::move(up));
  }
  WIN32_FIND_DATAW found{};
  platform::UniqueFind find(FindFirstFileW((folder + L"\\*.*").c_str(), &found));
  if (find) {
    do {
      if (dialogs::IsDotEntry(found.cFileName) || (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN)) continue;
      const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      if (mode == Mode::Folders && !isFolder) continue;
      Entry entry;
      entry.kind = isFolder ? EntryKind::Folder : EntryKind::File;
      entry.name = found.cFileName;
      entry.displayName = ShellDisplayName(folder + L"\\" + entry.name);
      entries.push_back(std::move(entry));
    } while (FindNextFileW(find.get(), &found));
  }
  // Entries whose kind and name compare equal keep the order in which the search found them.
  std::stable_sort(entries.begin(), entries.end(), ShownBefore);
  return entries;
}

// The object itself is the dialog's parameter and must outlive the modal loop, which it does
// because this call returns only afterwards. A dialog that could not be opened also yields
// something other than IDOK and so counts as no pick.
bool FileBrowserDialog::Run(HWND owner) {
  return dialogs::RunDialog(IDD_BROWSE, owner, dialogs::HostedProc<&FileBrowserDialog::Procedure>,
                            reinterpret_cast<LPARAM>(this)) == IDOK;
}

INT_PTR CALLBACK FileBrowserDialog::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<FileBrowserDialog*>(lParam);
    // The pointer and dialog_ are stored before Init runs, because creating the list makes it send
    // WM_MEASUREITEM back to this procedure at once.
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    self->dialog_ = dialog;
    self->Init();
    return FALSE;  // Init placed the focus
  }
  auto* self = reinterpret_cast<FileBrowserDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
  // Messages that arrive before WM_INITDIALOG find no pointer yet and are left to the dialog
  // manager.
  return self ? self->Handle(message, wParam, lParam) : FALSE;
}

INT_PTR FileBrowserDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      LayOut();
      return TRUE;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure->CtlID != IDC_BROWSE_LIST) return FALSE;
      measure->itemHeight = static_cast<UINT>(RowHeight());
      // The return value of a dialog procedure only says that the message was handled; the answer
      // for the sender has to be put in DWLP_MSGRESULT.
      SetWindowLongPtrW(dialog_, DWLP_MSGRESULT, TRUE);
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != IDC_BROWSE_LIST) return FALSE;
      DrawRow(*item);
      SetWindowLongPtrW(dialog_, DWLP_MSGRESULT, TRUE);
      return TRUE;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->idFrom == IDC_BROWSE_LIST && header->code == NM_CLICK) {
        const int row = reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem;
        // A tap that hits no row falls back to the selected one. If there is none either, -1
        // survives the trip through WPARAM and OpenRow ignores it.
        PostMessageW(dialog_, kOpenRowMessage, static_cast<WPARAM>(row >= 0 ? row : SelectedRow()), 0);
        return TRUE;
      }
      return FALSE;
    }
    case kOpenRowMessage:
      OpenRow(static_cast<int>(wParam));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          Accept();
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog_, IDCANCEL);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

void FileBrowserDialog::Init() {
  // The soft-key bar is made first so that LayOut can leave room for it. The edit line and the
  // list must both exist before LayOut and ShowFolder use them.
  dialogs::InitFullScreenDialog(dialog_);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog_, WM_GETFONT, 0, 0));
  pathEdit_ = CreateWindowExW(0, L"edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 0, 0,
                              dialog_, reinterpret_cast<HMENU>(IDC_BROWSE_PATH), instance, nullptr);
  list_ = dialogs::CreateOwnerDrawnList(dialog_, IDC_BROWSE_LIST, nullptr);
  if (font) SendMessageW(pathEdit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // One icon, that of the programs folder, serves the ".." row, so DrawRow never asks the shell
  // for an icon of "..".
  upIcon_.reset(platform::ShellFileIcon(platform::SpecialFolderPath(platform::kFolderPrograms), SHGFI_SMALLICON));
  LayOut();
  ShowFolder();
  SetForegroundWindow(dialog_);
  SetFocus(list_);
}

int FileBrowserDialog::RowHeight() const {
  // With small icons of 16 pixels, large ones of 32 and a text height of 15, the row is max(22,
  // 15) + 2 = 24 pixels. Large icons above 32 pixels add another 6.
  int iconRow = GetSystemMetrics(SM_CYSMICON) + 6;
  if (GetSystemMetrics(SM_CXICON) > 32) iconRow += 6;
  const int text = dialogs::TextLineHeight(list_, reinterpret_cast<HFONT>(SendMessageW(list_, WM_GETFONT, 0, 0)));
  return std::max(iconRow, text) + 2;
}

void FileBrowserDialog::LayOut() {
  // WM_SIZE can arrive while Init has not yet created both children.
  if (!pathEdit_ || !list_) return;
  const RECT area = dialogs::ContentArea(dialog_);
  const int editHeight =
      dialogs::TextLineHeight(pathEdit_, reinterpret_cast<HFONT>(SendMessageW(pathEdit_, WM_GETFONT, 0, 0))) + 8;
  dialogs::PlaceChild(pathEdit_, {area.left, area.top, area.right, area.top + editHeight});
  dialogs::PlaceChild(list_, {area.left, area.top + editHeight, area.right, area.bottom});
  dialogs::FitListColumn(list_);
}

// Refills both the list and entries_ from folder_. Row numbers and indexes of entries_ must stay
// equal, since OpenRow, Accept and DrawRow look up entries by row number.
void FileBrowserDialog::ShowFolder() {
  SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
  entries_ = ListEntries(folder_, mode_);
  SetWindowTextW(pathEdit_, folder_.c_str());
  for (const Entry& entry : entries_) dialogs::AppendListRow(list_, entry.displayName);
}

int FileBrowserDialog::SelectedRow() const {
  // Starting at -1 searches from the first row, and the result is -1 when nothing is selected.
  return static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void FileBrowserDialog::OpenRow(int row) {
  // The row number comes from a posted message, so the list may have been refilled since the tap;
  // a number outside the present entries is dropped.
  if (row < 0 || row >= static_cast<int>(entries_.size())) return;
  const Entry& entry = entries_[static_cast<size_t>(row)];
  switch (entry.kind) {
    case EntryKind::Folder:
      // Opening "Docs" from the root turns "" into "\Docs". The entry refers into entries_, which
      // ShowFolder replaces, so it must not be used after that call.
      folder_ += L"\\" + entry.name;
      break;
    case EntryKind::Up:
      // "\Docs\Old" becomes "\Docs", and "\Docs" becomes "", the root. Without a backslash rfind
      // gives npos, which the minimum turns into the string's end, so nothing is erased instead of
      // erase throwing.
      folder_.erase(std::min(folder_.rfind(L'\\'), folder_.size()));
      break;
    case EntryKind::File:
      return;  // stays selected for OK
  }
  ShowFolder();
}

// Only file mode lists files, so folder mode always reaches the last line and the pick is folder_
// itself. In file mode a selected folder or ".." leaves the dialog open.
void FileBrowserDialog::Accept() {
  const int row = SelectedRow();
  if (row >= 0 && row < static_cast<int>(entries_.size()) && entries_[row].kind == EntryKind::File) {
    chosenName_ = entries_[row].name;
    chosenDisplayName_ = entries_[row].displayName;
    EndDialog(dialog_, IDOK);
    return;
  }
  if (mode_ == Mode::Folders) EndDialog(dialog_, IDOK);
}

void FileBrowserDialog::DrawRow(const DRAWITEMSTRUCT& item) {
  // Also covers an itemID of -1, which is a huge value as an unsigned number.
  if (item.itemID >= entries_.size()) return;
  Entry& entry = entries_[item.itemID];
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  FillRect(dc, &r, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (!entry.iconLoaded) {
    // Set before the attempt, so an entry for which the shell has no icon is not looked up again
    // on each repaint.
    entry.iconLoaded = true;
    if (entry.kind != EntryKind::Up)
      entry.icon.reset(platform::ShellFileIcon(folder_ + L"\\" + entry.name, SHGFI_SMALLICON));
  }
  const HICON icon = entry.kind == EntryKind::Up ? upIcon_.get() : entry.icon.get();
  const int iconWidth = GetSystemMetrics(SM_CXSMICON);
  const int iconHeight = GetSystemMetrics(SM_CYSMICON);
  // Centred in the row: a height of 24 and an icon of 16 leave 4 pixels above it.
  if (icon)
    DrawIconEx(dc, r.left + 1, r.top + (r.bottom - r.top - iconHeight) / 2, icon, iconWidth, iconHeight, 0, nullptr,
               DI_NORMAL);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT text{r.left + iconWidth + 4, r.top, r.right, r.bottom};
  DrawTextW(dc, entry.displayName.c_str(), static_cast<int>(entry.displayName.size()), &text,
            DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

bool BrowseForFile(HWND owner, std::wstring& startFolder, std::wstring& resultPath) {
  FileBrowserDialog dialog(FileBrowserDialog::Mode::Files, startFolder);
  if (!dialog.Run(owner)) return false;
  // Joined from the file system's name, not the display name, which may lack the extension. The
  // caller's strings change only after a pick.
  resultPath = dialog.folder() + L"\\" + dialog.chosenName();
  startFolder = dialog.folder();
  return true;
}

bool BrowseForFolder(HWND owner, std::wstring& path) {
  FileBrowserDialog dialog(FileBrowserDialog::Mode::Folders, path);
  if (!dialog.Run(owner)) return false;
  // Picking the root gives an empty path, so callers must not take an empty result for a cancel.
  path = dialog.folder();
  return true;
}

}  // namespace common
