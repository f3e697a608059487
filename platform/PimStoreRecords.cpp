// Platform layer: the contact store's registry entries (see
// PimStoreRecords.h and the "Contacts" key of platform/DeviceState.h).
#include "platform/PimStoreRecords.h"

#include "platform/DeviceState.h"
#include "platform/Registry.h"

namespace platform::pim::records {

namespace {

using namespace platform::state;

// Long enough for a writer to finish a photo, short enough that a stuck
// store shows as a failure rather than a hung caller.
constexpr DWORD kLockWaitMs = 5000;

// The value's type and size, or none when it is missing.
std::optional<std::pair<DWORD, DWORD>> ValueInfo(HKEY key, const wchar_t* name) {
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  return std::pair{type, size};
}

// A REG_SZ value of at most maxChars characters; a longer one is cut.
std::optional<std::wstring> ReadText(HKEY key, const wchar_t* name, size_t maxChars) {
  auto info = ValueInfo(key, name);
  if (!info || info->first != REG_SZ) return std::nullopt;
  std::vector<wchar_t> buffer(info->second / sizeof(wchar_t) + 1, L'\0');
  DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
  DWORD type = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return std::nullopt;
  buffer.back() = L'\0';
  std::wstring text(buffer.data());
  if (text.size() > maxChars) text.resize(maxChars);
  return text;
}

// The contact's key; none for an identifier the store never hands out, even
// when a key of that name was made by hand.
UniqueKey OpenContact(HKEY store, uint32_t oid) {
  UniqueKey key;
  if (oid < kFirstOid || oid > kLastOid) return key;
  if (RegOpenKeyExW(store, KeyNameOfOid(oid).c_str(), 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
    key.release();
  return key;
}

}  // namespace

StoreLock::StoreLock() : mutex_(CreateMutexW(nullptr, FALSE, kContactsMutex)) {
  if (!mutex_) return;
  DWORD wait = WaitForSingleObject(mutex_.get(), kLockWaitMs);
  held_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
}

StoreLock::~StoreLock() {
  if (held_) ReleaseMutex(mutex_.get());
}

bool FlaggedUnavailable() {
  return RegReadDword(HKEY_LOCAL_MACHINE, kDeviceContacts, kContactsUnavailable).value_or(0) == 1;
}

UniqueKey OpenStore(REGSAM access, bool create) {
  UniqueKey key;
  if (FlaggedUnavailable()) return key;
  LONG rc = create ? RegCreateKeyExW(HKEY_LOCAL_MACHINE, kDeviceContacts, 0, nullptr, 0, access, nullptr, key.put(),
                                     nullptr)
                   : RegOpenKeyExW(HKEY_LOCAL_MACHINE, kDeviceContacts, 0, access, key.put());
  if (rc != ERROR_SUCCESS) key.release();
  return key;
}

std::optional<uint32_t> OidOfKeyName(const std::wstring& name) {
  if (name.empty() || name.size() > 10 || name[0] == L'0') return std::nullopt;
  unsigned long long value = 0;
  for (wchar_t c : name) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + (c - L'0');
  }
  if (value < kFirstOid || value > kLastOid) return std::nullopt;
  return static_cast<uint32_t>(value);
}

std::wstring KeyNameOfOid(uint32_t oid) { return std::to_wstring(oid); }

std::vector<std::wstring> SubkeyNames(HKEY store) {
  std::vector<std::wstring> names;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD length = static_cast<DWORD>(std::size(name));
    LONG rc = RegEnumKeyExW(store, i, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_MORE_DATA) continue;  // too long to be an identifier
    if (rc != ERROR_SUCCESS) break;
    names.emplace_back(name, length);
  }
  return names;
}

const wchar_t* NumberValueName(size_t kind) {
  static const wchar_t* const names[kNumberKinds] = {kContactMobile, kContactWork, kContactHome};
  return kind < kNumberKinds ? names[kind] : nullptr;
}

std::optional<ContactSummary> ReadContact(HKEY store, uint32_t oid) {
  UniqueKey key = OpenContact(store, oid);
  if (!key) return std::nullopt;
  ContactSummary contact;
  contact.oid = oid;
  auto name = ReadText(key.get(), kContactName, kMaxNameLength);
  if (!name || name->empty()) return std::nullopt;
  contact.name = std::move(*name);
  for (size_t kind = 0; kind < kNumberKinds; ++kind) {
    auto number = ReadText(key.get(), NumberValueName(kind), kMaxNumberLength);
    if (number && !number->empty()) contact.numbers[kind] = std::move(*number);
  }
  auto photo = ValueInfo(key.get(), kContactPhoto);
  if (photo && photo->first == REG_BINARY) contact.photoBytes = photo->second;
  return contact;
}

std::optional<std::vector<BYTE>> ReadPhoto(HKEY store, uint32_t oid) {
  UniqueKey key = OpenContact(store, oid);
  if (!key) return std::nullopt;
  auto info = ValueInfo(key.get(), kContactPhoto);
  if (!info || info->first != REG_BINARY || info->second == 0) return std::vector<BYTE>{};
  std::vector<BYTE> bytes(info->second);
  DWORD size = info->second, type = 0;
  if (RegQueryValueExW(key.get(), kContactPhoto, nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS ||
      type != REG_BINARY)
    return std::nullopt;
  bytes.resize(size);
  return bytes;
}

}  // namespace platform::pim::records
