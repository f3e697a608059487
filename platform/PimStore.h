// Platform layer: the device's contact store and the calls the shell makes
// into it (the application object, contact items by object identifier, the
// contact chooser), with the store's own management calls for the remote
// control and the tests.
#pragma once
#include <windows.h>
#include <objidl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ComPtr.h"

namespace platform::pim {

// Property tags of a contact.
inline constexpr uint32_t kTagDisplayName = 0x10A4001F;
inline constexpr uint32_t kTagPicture = 0x00FF0064;
// The three phone numbers, in the order the number menu lists them.
inline constexpr uint32_t kTagMobileNumber = 0x0096001F;
inline constexpr uint32_t kTagWorkNumber = 0x0099001F;
inline constexpr uint32_t kTagHomeNumber = 0x0097001F;
inline constexpr uint32_t kNumberTags[] = {kTagMobileNumber, kTagWorkNumber, kTagHomeNumber};
// Any of the three numbers (the first present one); the contact chooser asks
// for it so that only contacts that can be called are offered.
inline constexpr uint32_t kTagAnyNumber = 0x1805001F;

// The store's "not found" flag on a property it does not hold.
inline constexpr uint32_t kPropNotFound = 0x100;

// One contact as read from the store when the item was opened.
class ContactItem {
 public:
  virtual ~ContactItem();
  // false: the contact has no such property (the store's "not found" flag).
  bool GetString(uint32_t tag, std::wstring& text) const;
  // A stream over the photo's bytes (size 0 = no photo), or null on failure.
  platform::ComPtr<IStream> OpenPicture() const;

  uint32_t Oid() const { return oid_; }

 private:
  friend class Application;
  explicit ContactItem(uint32_t oid) : oid_(oid) {}
  uint32_t oid_;
  std::wstring name_;
  std::wstring numbers_[3];
  bool hasNumber_[3] = {};
  std::vector<BYTE> photo_;
};

class Application {
 public:
  // null when the store cannot be reached.
  static std::unique_ptr<Application> Create();
  bool Logon(HWND owner);
  // null when the contact no longer exists (or before Logon).
  std::unique_ptr<ContactItem> GetItemFromOid(uint32_t oid);

 private:
  Application() = default;
  bool loggedOn_ = false;
};

// Shows the chooser over owner listing the contacts that hold requiredTag;
// false on cancel or failure, and oid is left as it was.
bool ChooseContact(HWND owner, uint32_t requiredTag, uint32_t& oid);

// Management of the store, for the remote control and the tests.
struct NewContact {
  std::wstring name;
  std::wstring mobile, work, home;  // empty: no such number
  std::wstring photoPath;           // empty: no photo; else the image file to copy in
};
struct ContactSummary {
  uint32_t oid = 0;
  std::wstring name;
  std::optional<std::wstring> numbers[3];  // mobile, work, home
  size_t photoBytes = 0;
};
// The new contact's identifier, or 0 with a message in error.
uint32_t AddContact(const NewContact& contact, std::wstring& error);
// false when there is no such contact.
bool RemoveContact(uint32_t oid);
// Every readable contact, by identifier; broken entries are skipped.
std::vector<ContactSummary> ListContacts();

}  // namespace platform::pim
