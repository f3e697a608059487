#include "common/settings/AtomicFile.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

#include "platform/Handles.h"

namespace common {

namespace {

std::atomic<testing::AtomicWriteStep> g_failAt{testing::AtomicWriteStep::None};

// True when a test asked for a failure at this step; the failure then looks
// like a refused call.
bool FailsAt(testing::AtomicWriteStep step) {
  if (g_failAt.load(std::memory_order_relaxed) != step) return false;
  SetLastError(ERROR_WRITE_FAULT);
  return true;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  if (FailsAt(testing::AtomicWriteStep::AfterPartialWrite)) {
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(std::min<size_t>(bytes.size() / 2, 1u << 20)), &written, nullptr);
    return false;
  }
  while (!bytes.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return FlushFileBuffers(file) != 0;
}

// A read-only file is the user's "leave this alone". The device refuses to
// replace one; Wine's move replaces it all the same, so it is asked here.
bool IsReadOnlyFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
         !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool WriteFileAtomically(const std::wstring& path, std::string_view bytes) {
  if (IsReadOnlyFile(path)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  std::wstring temp = path + L".tmp";
  {
    if (FailsAt(testing::AtomicWriteStep::BeforeCreate)) return false;
    platform::UniqueFile file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    if (!WriteAll(file.get(), bytes)) {
      file.reset();
      DeleteFileW(temp.c_str());
      return false;
    }
  }
  if (FailsAt(testing::AtomicWriteStep::BeforeReplace) || FailsAt(testing::AtomicWriteStep::Replace) ||
      !MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temp.c_str());
    return false;
  }
  return true;
}

namespace testing {

void FailAtomicWriteAt(AtomicWriteStep step) { g_failAt.store(step, std::memory_order_relaxed); }

}  // namespace testing

}  // namespace common
