/*
 * Builds a popup menu from the shortcut files of two system folders, waits for a choice and opens
 * the chosen file. The folders are read again on each call, so there is no state to refresh. Menu
 * ids run on across both lists and serve as indexes into the joined list.
 */
#include "StartMenuPopup.h"

#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Handles.h"
#include "platform/SpecialFolders.h"

namespace devshell {

namespace {

struct Shortcut {
  std::wstring name;
  std::wstring path;
};

std::vector<Shortcut> ShortcutsIn(const std::wstring& folder) {
  std::vector<Shortcut> found;
  if (folder.empty()) return found;
  WIN32_FIND_DATAW data;
  platform::UniqueFind find(FindFirstFileW((folder + L"\\*.lnk").c_str(), &data));
  if (!find) return found;
  do {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::wstring name = data.cFileName;
    // Cuts the four characters of ".lnk" for display: "Notes.lnk" shows as "Notes". The path keeps
    // the full name.
    found.push_back({name.substr(0, name.size() - 4), folder + L"\\" + name});
  } while (FindNextFileW(find.get(), &data));
  std::sort(found.begin(), found.end(),
            [](const Shortcut& a, const Shortcut& b) { return lstrcmpiW(a.name.c_str(), b.name.c_str()) < 0; });
  return found;
}

}  // namespace

void ShowStartMenu(HWND owner, POINT screenPoint) {
  std::vector<Shortcut> items = ShortcutsIn(platform::SpecialFolderPath(platform::kFolderStartMenu));
  std::vector<Shortcut> programs = ShortcutsIn(platform::SpecialFolderPath(platform::kFolderPrograms));

  platform::UniqueMenu menu(CreatePopupMenu());
  // Ids start at 1 because TrackPopupMenuEx returns 0 when nothing is chosen.
  UINT id = 1;
  for (const auto& s : items) AppendMenuW(menu.get(), MF_STRING, id++, s.name.c_str());
  if (!items.empty() && !programs.empty()) AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  for (const auto& s : programs) AppendMenuW(menu.get(), MF_STRING, id++, s.name.c_str());
  if (id == 1) AppendMenuW(menu.get(), MF_STRING | MF_GRAYED, 0, L"(empty)");
  // Joined in the order of the menu, so id - 1 is the index. With 2 items and 3 programs, id 4 is
  // items[3], the second program; the separator uses up no id.
  items.insert(items.end(), programs.begin(), programs.end());

  HWND previous = GetForegroundWindow();
  SetForegroundWindow(owner);  // a popup menu closes properly only on the foreground window
  UINT chosen = static_cast<UINT>(TrackPopupMenuEx(menu.get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD,
                                                   screenPoint.x, screenPoint.y, owner, nullptr));
  // Gives the owner a message to process after the menu, the usual companion of the
  // SetForegroundWindow call above.
  PostMessageW(owner, WM_NULL, 0, 0);
  if (chosen >= 1 && chosen <= items.size()) {
    ShellExecuteW(owner, L"open", items[chosen - 1].path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  } else if (previous && IsWindow(previous)) {
    SetForegroundWindow(previous);
  }
}

}  // namespace devshell
