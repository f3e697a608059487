// The mapping service of physical memory: a window of a few bytes at a
// physical address, read and written through the pointer it gives, given
// back with the unmapping call. On the simulated device physical memory is
// a set of 32-bit words kept in the device registry (HKLM
// Software\OrloDevice\Memory, one value per word, named by its address in
// hexadecimal); a mapping reads them and its unmapping stores the words
// that were changed. A store to the backlight's level register
// (BacklightHardware.h) sets the panel.
#pragma once
#include <windows.h>

#include <optional>

namespace platform {

// Maps size bytes at a physical address (cached or not; the simulated
// memory has no cache). Null when size is 0.
void* MapPhysicalMemory(DWORD address, DWORD size, bool cached);
// Stores what was changed through the mapping and ends it.
void UnmapPhysicalMemory(void* mapped, DWORD size);

// The word at an address as the device holds it; none when never written.
std::optional<DWORD> PhysicalWord(DWORD address);
bool StorePhysicalWord(DWORD address, DWORD value);

}  // namespace platform
