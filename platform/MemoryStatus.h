// The device's memory status, as the platform's memory status call reports
// it: the program memory of a handheld (a few dozen megabytes), not the
// memory of the machine the simulation runs on. The figures live in the
// device's registry (HKLM Software\OrloDevice\Memory, "TotalKB" and
// "FreeKB"), where the device's hardware (devctl, tests) sets them; a
// device that never set them has the defaults below.
#pragma once
#include <windows.h>

namespace platform {

inline constexpr DWORD kDefaultMemoryTotalKB = 49152;  // 48 MB
inline constexpr DWORD kDefaultMemoryFreeKB = 23552;   // 23 MB

// Fills status as GlobalMemoryStatus does, with the device's memory: the
// physical figures are the device's, the page file none, the virtual
// space that of one process of the device (32 MB). Free memory is never
// more than the total. Nothing when status is none.
void QueryMemoryStatus(MEMORYSTATUS* status);

// Sets the device's total and free memory in kilobytes; false when the
// registry refused or free is more than total.
bool StoreMemoryStatus(DWORD totalKB, DWORD freeKB);

}  // namespace platform
