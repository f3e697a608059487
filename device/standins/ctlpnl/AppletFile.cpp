/*
 * Loads control-panel files as libraries and talks to their applets through the one CPlApplet
 * entry. Open runs the loader and the start-up messages and yields an object only when all of them
 * succeed; Inquire and Start then send messages by applet index, and the destructor sends the
 * closing ones. ListDeviceApplets takes one file at a time through this cycle and keeps only
 * copied texts and icons, so its result outlives the libraries.
 */
#include "AppletFile.h"

#include <algorithm>

#include "platform/SpecialFolders.h"

namespace ctlpnl {

namespace {

std::wstring WindowsFolder() {
  std::wstring folder = platform::SpecialFolderPath(platform::kFolderWindows);
  return folder.empty() ? L"C:\\windows" : folder;
}

bool FileExists(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Stops at the capacity, so a field that an applet filled without a terminating null is not read
// past its end.
std::wstring CopyText(const wchar_t* text, size_t capacity) {
  size_t length = 0;
  while (length < capacity && text[length]) ++length;
  return std::wstring(text, length);
}

std::wstring LoadText(HMODULE module, int id) {
  const wchar_t* text = nullptr;
  // With a buffer size of 0, LoadStringW stores a pointer to the resource text itself, which need
  // not be null-terminated, so the returned length has to bound the copy.
  int length = id ? LoadStringW(module, static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0) : 0;
  return length > 0 ? std::wstring(text, static_cast<size_t>(length)) : L"";
}

}  // namespace

std::wstring AppletFile::ResolvePath(const std::wstring& file) {
  if (file.find_first_of(L"\\/:") != std::wstring::npos) return file;
  std::wstring inWindows = WindowsFolder() + L"\\" + file;
  return FileExists(inWindows) ? inWindows : file;
}

std::unique_ptr<AppletFile> AppletFile::Open(const std::wstring& path, HWND window, OpenError& error) {
  // Only a path is checked here; a bare name goes to the loader's own search, and the load error
  // then decides between NotFound and NotLoadable.
  if (path.find_first_of(L"\\/:") != std::wstring::npos && !FileExists(path)) {
    error = OpenError::NotFound;
    return nullptr;
  }
  // A broken file must not bring up the loader's own error boxes.
  UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  std::unique_ptr<AppletFile> file(new AppletFile);
  file->library_.reset(LoadLibraryW(path.c_str()));
  // Read at once, before SetErrorMode can replace it; it has meaning only when the load failed.
  DWORD loadError = GetLastError();
  SetErrorMode(oldMode);
  if (!file->library_) {
    bool missing = loadError == ERROR_MOD_NOT_FOUND || loadError == ERROR_FILE_NOT_FOUND ||
                   loadError == ERROR_PATH_NOT_FOUND;
    error = missing ? OpenError::NotFound : OpenError::NotLoadable;
    return nullptr;
  }
  file->entry_ = reinterpret_cast<APPLET_PROC>(GetProcAddress(file->library_.get(), "CPlApplet"));
  if (!file->entry_) {
    error = OpenError::NoEntry;
    return nullptr;
  }
  file->window_ = window;
  if (file->entry_(window, CPL_INIT, 0, 0) == 0) {
    file->entry_ = nullptr;  // no CPL_EXIT for a file that refused to start
    error = OpenError::InitRefused;
    return nullptr;
  }
  file->count_ = std::max<LONG>(0, file->entry_(window, CPL_GETCOUNT, 0, 0));
  error = OpenError::None;
  return file;
}

AppletFile::~AppletFile() {
  // A null entry means the load failed, CPlApplet was not found or CPL_INIT was refused, so no
  // closing messages are owed. library_ is released after this body, which keeps the entry
  // callable here.
  if (!entry_) return;
  for (int i = 0; i < count_; ++i) entry_(window_, CPL_STOP, i, 0);
  entry_(window_, CPL_EXIT, 0, 0);
}

bool AppletFile::Inquire(int index, AppletInfo& info) const {
  if (index < 0 || index >= count_) return false;
  NEWCPLINFOW newInfo{};
  newInfo.dwSize = sizeof(newInfo);
  // newInfo starts zeroed, so an applet that ignores the message leaves the name empty and is
  // asked again with CPL_INQUIRE.
  if (entry_(window_, CPL_NEWINQUIRE, index, reinterpret_cast<LPARAM>(&newInfo)) == 0 && newInfo.szName[0]) {
    info.name = CopyText(newInfo.szName, std::size(newInfo.szName));
    info.info = CopyText(newInfo.szInfo, std::size(newInfo.szInfo));
    info.data = newInfo.lData;
    info.icon.reset(newInfo.hIcon ? CopyIcon(newInfo.hIcon) : nullptr);
    return true;
  }
  // Older files describe their applets by resource numbers.
  CPLINFO oldInfo{};
  if (entry_(window_, CPL_INQUIRE, index, reinterpret_cast<LPARAM>(&oldInfo)) != 0) return false;
  info.name = LoadText(library_.get(), oldInfo.idName);
  if (info.name.empty()) return false;
  info.info = LoadText(library_.get(), oldInfo.idInfo);
  info.data = oldInfo.lData;
  HICON icon = oldInfo.idIcon ? LoadIconW(library_.get(), MAKEINTRESOURCEW(oldInfo.idIcon)) : nullptr;
  info.icon.reset(icon ? CopyIcon(icon) : nullptr);
  return true;
}

bool AppletFile::Start(int index, LONG_PTR data) const {
  if (index < 0 || index >= count_) return false;
  return entry_(window_, CPL_DBLCLK, index, data) == 0;
}

std::vector<ListedApplet> ListDeviceApplets(HWND window) {
  std::vector<ListedApplet> applets;
  const std::wstring folder = WindowsFolder();
  WIN32_FIND_DATAW data;
  platform::UniqueFind find(FindFirstFileW((folder + L"\\*.cpl").c_str(), &data));
  if (!find) return applets;
  do {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::wstring path = folder + L"\\" + data.cFileName;
    OpenError error;
    auto file = AppletFile::Open(path, window, error);
    if (!file) continue;
    for (int i = 0; i < file->count(); ++i) {
      // An applet that does not answer is left out without renumbering the rest: if item 0 of two
      // fails, the other is still listed with index 1.
      ListedApplet applet{path, i, {}};
      if (file->Inquire(i, applet.info)) applets.push_back(std::move(applet));
    }
  } while (FindNextFileW(find.get(), &data));
  std::sort(applets.begin(), applets.end(), [](const ListedApplet& a, const ListedApplet& b) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.info.name.c_str(), -1, b.info.name.c_str(), -1) ==
           CSTR_LESS_THAN;
  });
  return applets;
}

}  // namespace ctlpnl
