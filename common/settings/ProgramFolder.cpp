/*
 * Holds one process-wide folder string, filled from the executable's path at first use and
 * replaceable afterwards.
 */
#include "common/settings/ProgramFolder.h"

#include <windows.h>

namespace common {

namespace {

std::wstring& Folder() {
  static std::wstring folder = [] {
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // When the path is cut, length equals MAX_PATH, so the terminating null is left out.
    std::wstring text(path, length < MAX_PATH ? length : MAX_PATH - 1);
    size_t slash = text.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring() : text.substr(0, slash + 1);
  }();
  return folder;
}

}  // namespace

const std::wstring& ProgramFolder() { return Folder(); }

void SetProgramFolder(std::wstring folder) {
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  Folder() = std::move(folder);
}

}  // namespace common
