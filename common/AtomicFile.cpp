/*
 * Writes the bytes to path plus ".tmp", flushes and closes that file, and only then renames it
 * over the target, deleting the temporary file if a step after its creation fails.
 */
#include "AtomicFile.h"

#include <windows.h>

#include <algorithm>

#include "platform/Handles.h"

namespace common {

namespace {

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    // Chunks of at most 1 MiB also keep the size_t length within a DWORD.
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return FlushFileBuffers(file) != 0;
}

}  // namespace

bool WriteFileAtomically(const std::wstring& path, std::string_view bytes) {
  std::wstring temp = path + L".tmp";
  {
    platform::UniqueFile file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    if (!WriteAll(file.get(), bytes)) {
      // The handle allows no sharing, so it must be closed before DeleteFileW can remove the file.
      file.reset();
      DeleteFileW(temp.c_str());
      return false;
    }
  }
  if (!MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace common
