// orlo: listing a folder of the file system into the start menu.
#include "bar/startmenu/FolderListing.h"

#include "common/dialogs/DialogFrame.h"
#include "platform/Handles.h"

namespace orlo {

namespace {

// Whether the search finds any entry (the folder's own "." and ".." that
// the desktop search adds are not entries).
bool HoldsAnything(const std::wstring& path) {
  WIN32_FIND_DATAW data;
  platform::UniqueFind find(FindFirstFileW((path + L"\\*.*").c_str(), &data));
  if (!find) return false;
  do {
    if (!common::dialogs::IsDotEntry(data.cFileName)) return true;
  } while (FindNextFileW(find.get(), &data));
  return false;
}

// The name up to its last '.'; a name without one stays whole.
std::wstring WithoutExtension(const std::wstring& name) {
  const size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::unique_ptr<MenuItem> MakeEntry(const WIN32_FIND_DATAW& data, const std::wstring& full,
                                    const std::wstring* excluded) {
  const std::wstring name = data.cFileName;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    if (common::dialogs::IsDotEntry(data.cFileName)) return nullptr;
    if (excluded && lstrcmpW(full.c_str(), excluded->c_str()) == 0) return nullptr;
    if (!HoldsAnything(full)) return nullptr;
    return std::make_unique<MenuItem>(name, true, MenuItemKind::FileSystem);
  }
  if (_wcsicmp(name.c_str(), L"Icon.lnk") == 0) return nullptr;
  return std::make_unique<MenuItem>(WithoutExtension(name), false, MenuItemKind::FileSystem);
}

}  // namespace

void ListFolder(MenuItem& folder, const std::wstring& path, const std::wstring* excluded) {
  WIN32_FIND_DATAW data;
  platform::UniqueFind find(FindFirstFileW((path + L"\\*.*").c_str(), &data));
  if (!find) return;
  do {
    const std::wstring full = path + L"\\" + data.cFileName;
    std::unique_ptr<MenuItem> item = MakeEntry(data, full, excluded);
    if (!item) continue;
    item->command = full;
    AddChild(folder, std::move(item), true);
  } while (FindNextFileW(find.get(), &data));
}

}  // namespace orlo
