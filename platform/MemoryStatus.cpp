/*
 * Reports memory figures kept in the registry as kilobytes, not those of the host system. Query
 * fills in defaults for values that are absent, and Store writes the pair it reads.
 */
#include "MemoryStatus.h"

#include <algorithm>

#include "DeviceState.h"
#include "Registry.h"

namespace platform {

namespace {

constexpr wchar_t kTotalValue[] = L"TotalKB";
constexpr wchar_t kFreeValue[] = L"FreeKB";
constexpr DWORD kProcessSpaceKB = 32 * 1024;

SIZE_T Bytes(DWORD kilobytes) { return static_cast<SIZE_T>(kilobytes) << 10; }

}  // namespace

void QueryMemoryStatus(MEMORYSTATUS* status) {
  if (!status) return;
  const DWORD total = RegReadDword(HKEY_LOCAL_MACHINE, state::kDeviceMemory, kTotalValue).value_or(kDefaultMemoryTotalKB);
  // Capping free at total keeps the load below from going negative.
  const DWORD free =
      std::min(total, RegReadDword(HKEY_LOCAL_MACHINE, state::kDeviceMemory, kFreeValue).value_or(kDefaultMemoryFreeKB));
  *status = {};
  status->dwLength = sizeof(*status);
  // Widened so that free * 100 cannot overflow. With 250 of 1000 KB free the load is 100 - 25 =
  // 75.
  status->dwMemoryLoad = total ? static_cast<DWORD>(100 - static_cast<unsigned long long>(free) * 100 / total) : 0;
  status->dwTotalPhys = Bytes(total);
  status->dwAvailPhys = Bytes(free);
  status->dwTotalVirtual = Bytes(kProcessSpaceKB);
  status->dwAvailVirtual = Bytes(kProcessSpaceKB);
}

bool StoreMemoryStatus(DWORD totalKB, DWORD freeKB) {
  if (freeKB > totalKB) return false;
  return RegWriteDword(HKEY_LOCAL_MACHINE, state::kDeviceMemory, kTotalValue, totalKB) &&
         RegWriteDword(HKEY_LOCAL_MACHINE, state::kDeviceMemory, kFreeValue, freeKB);
}

}  // namespace platform
