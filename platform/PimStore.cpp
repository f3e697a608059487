// Platform layer: the contact store's application object and contact items,
// and its listing (see PimStore.h). Items are read whole when got, under the
// store's lock; the photo is read when it is opened.
#include "platform/PimStore.h"

#include <algorithm>

#include "platform/DeviceState.h"
#include "platform/ImageCheck.h"
#include "platform/PimStoreRecords.h"

namespace platform::pim {

namespace {

std::optional<size_t> NumberKindOfTag(uint32_t tag) {
  for (size_t kind = 0; kind < kNumberKinds; ++kind)
    if (kNumberTags[kind] == tag) return kind;
  return std::nullopt;
}

// A stream of its own over a copy of the bytes, at its start, whose size is
// exactly the byte count and which reads nothing beyond it.
ComPtr<IStream> StreamOver(const std::vector<BYTE>& bytes) { return StreamOverBytes(bytes.data(), bytes.size()); }

}  // namespace

// ---- contact items ----

ContactItem::~ContactItem() = default;

bool ContactItem::GetString(uint32_t tag, std::wstring& text) const {
  if (tag == kTagDisplayName) {
    text = name_;
    return true;
  }
  if (tag == kTagAnyNumber) {
    for (const auto& number : numbers_)
      if (number) {
        text = *number;
        return true;
      }
    return false;
  }
  auto kind = NumberKindOfTag(tag);
  if (!kind || !numbers_[*kind]) return false;
  text = *numbers_[*kind];
  return true;
}

ComPtr<IStream> ContactItem::OpenPicture() const {
  records::StoreLock lock;
  if (!lock.held()) return {};
  UniqueKey store = records::OpenStore(KEY_READ, false);
  if (!store) return {};
  auto photo = records::ReadPhoto(store.get(), oid_);
  if (!photo) return {};
  return StreamOver(*photo);
}

// ---- the application object ----

std::unique_ptr<Application> Application::Create() {
  if (!StoreAvailable()) return nullptr;
  return std::unique_ptr<Application>(new Application);
}

bool Application::Logon(HWND) {
  loggedOn_ = StoreAvailable();
  return loggedOn_;
}

std::unique_ptr<ContactItem> Application::GetItemFromOid(uint32_t oid) {
  if (!loggedOn_) return nullptr;
  records::StoreLock lock;
  if (!lock.held()) return nullptr;
  UniqueKey store = records::OpenStore(KEY_READ, false);
  if (!store) return nullptr;
  auto contact = records::ReadContact(store.get(), oid);
  if (!contact) return nullptr;
  std::unique_ptr<ContactItem> item(new ContactItem(oid));
  item->name_ = std::move(contact->name);
  for (size_t kind = 0; kind < kNumberKinds; ++kind) item->numbers_[kind] = std::move(contact->numbers[kind]);
  return item;
}

// ---- listing ----

bool HasProperty(const ContactSummary& contact, uint32_t tag) {
  if (tag == 0 || tag == kTagDisplayName) return true;
  if (tag == kTagPicture) return contact.photoBytes > 0;
  if (tag == kTagAnyNumber)
    return std::any_of(std::begin(contact.numbers), std::end(contact.numbers), [](const auto& n) { return n.has_value(); });
  auto kind = NumberKindOfTag(tag);
  return kind && contact.numbers[*kind].has_value();
}

std::vector<ContactSummary> ListContacts() {
  std::vector<ContactSummary> contacts;
  records::StoreLock lock;
  if (!lock.held()) return contacts;
  UniqueKey store = records::OpenStore(KEY_READ, false);
  if (!store) return contacts;
  for (const std::wstring& name : records::SubkeyNames(store.get())) {
    auto oid = records::OidOfKeyName(name);
    if (!oid) continue;
    if (auto contact = records::ReadContact(store.get(), *oid)) contacts.push_back(std::move(*contact));
  }
  std::sort(contacts.begin(), contacts.end(), [](const auto& a, const auto& b) { return a.oid < b.oid; });
  return contacts;
}

bool StoreAvailable() {
  if (records::FlaggedUnavailable()) return false;
  // A device that never had a contact has no key yet: an empty store.
  UniqueKey store;
  LONG rc = RegOpenKeyExW(HKEY_LOCAL_MACHINE, state::kDeviceContacts, 0, KEY_READ, store.put());
  if (rc != ERROR_SUCCESS) store.release();
  return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

}  // namespace platform::pim
