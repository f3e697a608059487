// orlo: the memory gauge's model (see MemoryModel.h).
#include "bar/items/MemoryModel.h"

#include <algorithm>
#include <cstdio>

#include "platform/MemoryStatus.h"

namespace orlo {

MemoryReading ReadPlatformMemory() {
  MEMORYSTATUS status{};
  status.dwLength = sizeof(status);
  platform::QueryMemoryStatus(&status);
  return {status.dwTotalPhys, status.dwAvailPhys};
}

bool MemoryModel::Update(bool) {
  const MemoryReading reading = reader_();
  const DWORD oldFree = free_;
  total_ = static_cast<DWORD>(reading.totalBytes >> 10);
  free_ = static_cast<DWORD>(reading.freeBytes >> 10);
  if (fullScale_ > 0) {
    free_ = std::min(free_, fullScale_);
    total_ = fullScale_;
  }
  // A platform that reports no memory at all gets an empty bar rather than
  // a division by zero.
  level_ = total_ ? static_cast<int>(static_cast<double>(free_) / total_ * width()) : 0;
  return free_ != oldFree;
}

std::wstring MemoryModel::ValueText() const {
  wchar_t text[32];
  swprintf(text, 32, L"%.1fM", free_ / 1024.0);
  return text;
}

}  // namespace orlo
