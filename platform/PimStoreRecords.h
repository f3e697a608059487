// Platform layer: the contact store's registry entries, shared by the
// store's readers and writers (platform/PimStore.h is the interface). Every
// access holds the store's lock, so a reader never sees a contact half
// written or half removed by another process.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Handles.h"
#include "platform/PimStore.h"

namespace platform::pim::records {

// The store's lock across processes, held for the scope. An owner that died
// holding it leaves it to the next one (a killed writer leaves at worst a
// key without a name, which is no contact).
class StoreLock {
 public:
  StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  ~StoreLock();
  bool held() const { return held_; }

 private:
  UniqueHandle mutex_;
  bool held_ = false;
};

// Whether the device's setting makes the store unreachable.
bool FlaggedUnavailable();

// The store's key, or none when the store is unavailable or the key cannot
// be opened (with create, made when missing).
UniqueKey OpenStore(REGSAM access, bool create);

// The identifier a contact key's name stands for: canonical decimal within
// kFirstOid..kLastOid; none for any other name.
std::optional<uint32_t> OidOfKeyName(const std::wstring& name);
std::wstring KeyNameOfOid(uint32_t oid);

// The names of the store's subkeys.
std::vector<std::wstring> SubkeyNames(HKEY store);

// The contact of the identifier, or none when its key is missing or it has
// no readable name. Numbers of another type than REG_SZ, or empty, count as
// absent; so does a photo that is no REG_BINARY value.
std::optional<ContactSummary> ReadContact(HKEY store, uint32_t oid);

// The photo's bytes (empty: no photo), or none when the contact is gone.
std::optional<std::vector<BYTE>> ReadPhoto(HKEY store, uint32_t oid);

// The registry value of each number kind, in the order of kNumberTags.
const wchar_t* NumberValueName(size_t kind);

}  // namespace platform::pim::records
