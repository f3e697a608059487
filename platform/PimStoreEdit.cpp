// Platform layer: adding and removing contacts of the device's contact store
// (see PimStore.h). A new contact's key is made fresh and its name written
// last, so a failed or interrupted add leaves no contact; on failure the key
// goes again. Identifiers only ever grow: "NextOid" is raised past every
// identifier handed out or removed.
#include <algorithm>
#include <cstring>
#include <cwctype>

#include "platform/DeviceState.h"
#include "platform/ImageCheck.h"
#include "platform/PimStore.h"
#include "platform/PimStoreRecords.h"

namespace platform::pim {

namespace {

using namespace platform::state;

bool IsNumberCharacter(wchar_t c) {
  return (c >= L'0' && c <= L'9') || std::wcschr(L" +-().#*pwPW", c) != nullptr;
}

std::optional<std::wstring> CheckName(const std::wstring& name) {
  if (name.empty()) return L"the contact's name is empty";
  if (name.size() > kMaxNameLength)
    return L"the contact's name is longer than " + std::to_wstring(kMaxNameLength) + L" characters";
  bool visible = false;
  for (wchar_t c : name) {
    if (std::iswcntrl(c)) return L"the contact's name holds a control character (tab, line break)";
    if (!std::iswspace(c)) visible = true;
  }
  if (!visible) return L"the contact's name is only spaces";
  return std::nullopt;
}

std::optional<std::wstring> CheckNumber(const std::wstring& number) {
  if (number.empty()) return L"a phone number is empty";
  if (number.size() > kMaxNumberLength)
    return L"the phone number '" + number + L"' is longer than " + std::to_wstring(kMaxNumberLength) +
           L" characters";
  for (wchar_t c : number)
    if (!IsNumberCharacter(c))
      return L"the phone number '" + number + L"' holds other characters than digits, spaces and + - ( ) . # * p w";
  return std::nullopt;
}

std::optional<DWORD> StoredNextOid(HKEY store) {
  DWORD type = 0, value = 0, size = sizeof(value);
  if (RegQueryValueExW(store, kContactsNextOid, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof(value))
    return std::nullopt;
  return value;
}

bool StoreNextOid(HKEY store, DWORD next) {
  return RegSetValueExW(store, kContactsNextOid, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&next),
                        sizeof(next)) == ERROR_SUCCESS;
}

// The identifier for a new contact: past the stored next identifier and
// past every key there is, so that an entry made by hand is not taken over.
std::optional<uint32_t> NextFreeOid(HKEY store) {
  unsigned long long next = std::max<DWORD>(StoredNextOid(store).value_or(kFirstOid), kFirstOid);
  for (const std::wstring& name : records::SubkeyNames(store))
    if (auto oid = records::OidOfKeyName(name)) next = std::max<unsigned long long>(next, *oid + 1ULL);
  if (next > kLastOid) return std::nullopt;
  return static_cast<uint32_t>(next);
}

bool WriteText(HKEY key, const wchar_t* name, const std::wstring& text) {
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool WriteContact(HKEY key, const NewContact& contact) {
  for (size_t kind = 0; kind < kNumberKinds; ++kind)
    if (contact.numbers[kind] && !WriteText(key, records::NumberValueName(kind), *contact.numbers[kind]))
      return false;
  if (!contact.photo.empty() &&
      RegSetValueExW(key, kContactPhoto, 0, REG_BINARY, contact.photo.data(),
                     static_cast<DWORD>(contact.photo.size())) != ERROR_SUCCESS)
    return false;
  // Last: the name makes the entry a contact.
  return WriteText(key, kContactName, contact.name);
}

}  // namespace

static_assert(uint64_t{kMaxPhotoSide} * kMaxPhotoSide == kMaxImagePixels);

std::optional<std::wstring> CheckNewContact(const NewContact& contact) {
  if (auto problem = CheckName(contact.name)) return problem;
  for (const auto& number : contact.numbers)
    if (number)
      if (auto problem = CheckNumber(*number)) return problem;
  if (contact.photo.size() > kMaxPhotoBytes)
    return L"the photo is larger than " + std::to_wstring(kMaxPhotoBytes / 1024) + L" KiB";
  if (contact.photo.empty()) return std::nullopt;
  if (!SniffImageFormat(contact.photo.data(), contact.photo.size())) return L"the photo is no PNG, JPEG, GIF or BMP image";
  // Its header against its length and its size against what is ever drawn,
  // so that no stored photo needs a decoder to find out it is damaged.
  if (!CheckImageBytes(contact.photo))
    return L"the photo is damaged or cut short, or has more pixels than " + std::to_wstring(kMaxPhotoSide) +
           L" by " + std::to_wstring(kMaxPhotoSide);
  return std::nullopt;
}

bool ReadPhotoFile(const std::wstring& path, std::vector<BYTE>& bytes, std::wstring& error) {
  UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.get(), &size)) {
    error = L"the photo file '" + path + L"' cannot be read";
    return false;
  }
  if (size.QuadPart == 0) {
    error = L"the photo file '" + path + L"' is empty";
    return false;
  }
  if (size.QuadPart > static_cast<LONGLONG>(kMaxPhotoBytes)) {
    error = L"the photo file '" + path + L"' is larger than " + std::to_wstring(kMaxPhotoBytes / 1024) + L" KiB";
    return false;
  }
  std::vector<BYTE> data(static_cast<size_t>(size.QuadPart));
  DWORD got = 0;
  if (!ReadFile(file.get(), data.data(), static_cast<DWORD>(data.size()), &got, nullptr) || got != data.size()) {
    error = L"the photo file '" + path + L"' cannot be read";
    return false;
  }
  bytes = std::move(data);
  return true;
}

uint32_t AddContact(const NewContact& contact, std::wstring& error) {
  if (auto problem = CheckNewContact(contact)) {
    error = *problem;
    return 0;
  }
  records::StoreLock lock;
  if (!lock.held()) {
    error = L"the contact store is busy";
    return 0;
  }
  UniqueKey store = records::OpenStore(KEY_READ | KEY_WRITE, true);
  if (!store) {
    error = L"the contact store cannot be reached";
    return 0;
  }
  auto oid = NextFreeOid(store.get());
  if (!oid) {
    error = L"the contact store has no identifiers left";
    return 0;
  }
  // Taken before the contact is written: a failed add uses its identifier up.
  if (!StoreNextOid(store.get(), *oid + 1)) {
    error = L"the contact store cannot be written";
    return 0;
  }
  const std::wstring name = records::KeyNameOfOid(*oid);
  UniqueKey key;
  DWORD disposition = 0;
  if (RegCreateKeyExW(store.get(), name.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), &disposition) !=
          ERROR_SUCCESS ||
      disposition != REG_CREATED_NEW_KEY) {
    key.release();
    error = L"the contact store cannot be written";
    return 0;
  }
  if (!WriteContact(key.get(), contact)) {
    key.reset();
    RegDeleteTreeW(store.get(), name.c_str());
    error = L"the contact store cannot be written";
    return 0;
  }
  return *oid;
}

RemoveResult RemoveContact(uint32_t oid) {
  records::StoreLock lock;
  if (!lock.held()) return RemoveResult::kFailed;
  if (records::FlaggedUnavailable()) return RemoveResult::kFailed;
  UniqueKey store = records::OpenStore(KEY_READ | KEY_WRITE, false);
  if (!store) return RemoveResult::kNoSuchContact;  // no store yet: no contacts
  const std::wstring name = records::KeyNameOfOid(oid);
  {
    UniqueKey key;
    if (oid < kFirstOid || oid > kLastOid ||
        RegOpenKeyExW(store.get(), name.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) {
      key.release();
      return RemoveResult::kNoSuchContact;
    }
  }
  // Never handed out again, even when the entry was made by hand.
  if (StoredNextOid(store.get()).value_or(0) <= oid && !StoreNextOid(store.get(), oid + 1))
    return RemoveResult::kFailed;
  return RegDeleteTreeW(store.get(), name.c_str()) == ERROR_SUCCESS ? RemoveResult::kRemoved : RemoveResult::kFailed;
}

}  // namespace platform::pim
