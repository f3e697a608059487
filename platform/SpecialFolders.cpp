/*
 * Asks the shell for a folder's path, then trims it.
 */
#include "SpecialFolders.h"

#include <windows.h>
#include <shlobj.h>

namespace platform {

std::wstring SpecialFolderPath(int folder, bool create) {
  wchar_t path[MAX_PATH] = {};
  if (!SHGetSpecialFolderPathW(nullptr, path, folder, create ? TRUE : FALSE)) return {};
  std::wstring result(path);
  while (result.size() > 3 && result.back() == L'\\') result.pop_back();
  return result;
}

}  // namespace platform
