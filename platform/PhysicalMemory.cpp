/*
 * Simulates mapped memory with a private copy of registry words. Mapping reads the words into two
 * equal lists and hands out a pointer into one; unmapping compares the lists and writes back the
 * words that differ. Until then a store through the pointer is seen neither by the registry nor by
 * other mappings. A changed word at the backlight's register address is also reported to the
 * backlight's records.
 */
#include "PhysicalMemory.h"

#include <cwchar>
#include <map>
#include <mutex>
#include <vector>

#include "BacklightHardware.h"
#include "Registry.h"

namespace platform {

namespace {

constexpr wchar_t kMemoryKey[] = L"Software\\OrloDevice\\Memory";

struct Mapping {
  DWORD address = 0;
  std::vector<DWORD> seen;   // the words as mapped
  std::vector<DWORD> words;  // what the caller reads and writes
};

// Guards the table of mappings alone, not the words behind the pointers.
std::mutex g_lock;
std::map<void*, Mapping*> g_mappings;

// Eight padded digits give each address one spelling: 0x1000 becomes 0x00001000.
std::wstring WordName(DWORD address) {
  wchar_t name[16];
  swprintf(name, 16, L"0x%08lX", static_cast<unsigned long>(address));
  return name;
}

DWORD RegisterAddress() {
  return RegReadDword(HKEY_LOCAL_MACHINE, backlight::kKey, backlight::kRegisterAddress)
      .value_or(backlight::kDefaultRegisterAddress);
}

void NoteRegisterStore(DWORD value) {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  // The high half is widened before the shift; in 32 bits it would be lost.
  ULONGLONG stamp = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, backlight::kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) ==
      ERROR_SUCCESS) {
    RegSetValueExW(key, backlight::kRegisterTime, 0, REG_QWORD, reinterpret_cast<const BYTE*>(&stamp),
                   sizeof(stamp));
    RegCloseKey(key);
  }
  // Recorded even when the key could not be opened and the time was skipped.
  RecordBacklightValue(backlight::kRegisterLevel, value);
}

}  // namespace

std::optional<DWORD> PhysicalWord(DWORD address) {
  return RegReadDword(HKEY_LOCAL_MACHINE, kMemoryKey, WordName(address).c_str());
}

bool StorePhysicalWord(DWORD address, DWORD value) {
  return RegWriteDword(HKEY_LOCAL_MACHINE, kMemoryKey, WordName(address).c_str(), value);
}

void* MapPhysicalMemory(DWORD address, DWORD size, bool /*cached*/) {
  if (size == 0) return nullptr;
  auto* mapping = new Mapping;
  mapping->address = address & ~3UL;
  // Rounds out to whole words: address 0x1002 with size 4 starts at 0x1000 and takes (2 + 4 + 3) /
  // 4 = 2 words. The caller's pointer is then 2 bytes into the first.
  DWORD count = (address - mapping->address + size + 3) / 4;
  for (DWORD i = 0; i < count; ++i) mapping->seen.push_back(PhysicalWord(mapping->address + 4 * i).value_or(0));
  mapping->words = mapping->seen;
  // Stays valid because words is never resized after this.
  void* pointer = reinterpret_cast<BYTE*>(mapping->words.data()) + (address - mapping->address);
  std::lock_guard<std::mutex> hold(g_lock);
  g_mappings[pointer] = mapping;
  return pointer;
}

void UnmapPhysicalMemory(void* mapped, DWORD /*size*/) {
  Mapping* mapping = nullptr;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    auto found = g_mappings.find(mapped);
    // An unknown or already unmapped pointer is ignored. Erasing the entry under the lock leaves
    // one thread owning the mapping, so the rest runs unlocked.
    if (found == g_mappings.end()) return;
    mapping = found->second;
    g_mappings.erase(found);
  }
  const DWORD level = RegisterAddress();
  bool stored = false;
  for (size_t i = 0; i < mapping->words.size(); ++i) {
    DWORD address = mapping->address + 4 * static_cast<DWORD>(i);
    // Memory cannot tell a store of the same value from no store; either
    // leaves the word and the panel as they were.
    bool changed = mapping->words[i] != mapping->seen[i];
    if (changed) StorePhysicalWord(address, mapping->words[i]);
    if (address == level && changed) {
      NoteRegisterStore(mapping->words[i]);
      stored = true;
    }
  }
  // Counted once per unmapping, however many words it covered.
  if (!stored) CountBacklightCall(backlight::kRegisterReads);
  delete mapping;
}

}  // namespace platform
