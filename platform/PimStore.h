// Platform layer: the device's contact store and the calls the shell makes
// into it (the application object, contact items by object identifier, the
// contact chooser), with the store's own management calls for the remote
// control and the tests. The store lives in the device's registry
// (platform/DeviceState.h, "Contacts"), so every process sees one address
// book.
#pragma once
#include <windows.h>
#include <objidl.h>

#include <cstddef>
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
inline constexpr size_t kNumberKinds = 3;
// Any of the three numbers (the first present one); the contact chooser asks
// for it so that only contacts that can be called are offered.
inline constexpr uint32_t kTagAnyNumber = 0x1805001F;

// The store's "not found" flag on a property it does not hold.
inline constexpr uint32_t kPropNotFound = 0x100;

// What the store keeps at most.
inline constexpr size_t kMaxNameLength = 256;     // characters
inline constexpr size_t kMaxNumberLength = 64;    // characters
inline constexpr size_t kMaxPhotoBytes = 256 * 1024;
// A photo holds at most kMaxPhotoSide squared pixels (platform/ImageCheck.h).
inline constexpr size_t kMaxPhotoSide = 2048;

// The identifiers the store hands out; 0 is never a contact.
inline constexpr uint32_t kFirstOid = 1;
inline constexpr uint32_t kLastOid = 0xFFFFFFFE;

// One contact as read from the store when the item was got; the photo is
// read when it is opened.
class ContactItem {
 public:
  virtual ~ContactItem();
  // false: the contact has no such property (the store's "not found" flag).
  bool GetString(uint32_t tag, std::wstring& text) const;
  // A stream over the photo's bytes (size 0 = no photo), or null on failure
  // (the contact is gone, or the store cannot be read).
  platform::ComPtr<IStream> OpenPicture() const;

  uint32_t Oid() const { return oid_; }

 private:
  friend class Application;
  explicit ContactItem(uint32_t oid) : oid_(oid) {}
  uint32_t oid_;
  std::wstring name_;
  std::optional<std::wstring> numbers_[kNumberKinds];
};

class Application {
 public:
  // null when the store cannot be reached.
  static std::unique_ptr<Application> Create();
  // false when the store cannot be reached; the owner window is not used.
  bool Logon(HWND owner);
  // null when the contact no longer exists, or before a successful Logon.
  std::unique_ptr<ContactItem> GetItemFromOid(uint32_t oid);

 private:
  Application() = default;
  bool loggedOn_ = false;
};

// Shows the chooser, a modal full-screen dialog over owner, listing by name
// the contacts that hold requiredTag (0: every contact). true with oid set
// when one was chosen; false on cancel or failure, and oid is left as it was.
bool ChooseContact(HWND owner, uint32_t requiredTag, uint32_t& oid);

// ---- management of the store, for the remote control and the tests ----

struct NewContact {
  std::wstring name;
  std::optional<std::wstring> numbers[kNumberKinds];  // mobile, work, home
  std::vector<BYTE> photo;                             // empty: no photo
};

struct ContactSummary {
  uint32_t oid = 0;
  std::wstring name;
  std::optional<std::wstring> numbers[kNumberKinds];  // mobile, work, home
  size_t photoBytes = 0;
};

// Whether the contact holds the property of the tag (0: always).
bool HasProperty(const ContactSummary& contact, uint32_t tag);

// What is wrong with a contact to add, or nothing when it can be stored: a
// name of 1 to kMaxNameLength characters without control characters, numbers
// of 1 to kMaxNumberLength characters of digits, spaces and + - ( ) . # * p w,
// a photo of at most kMaxPhotoBytes in PNG, JPEG, GIF or BMP form whose
// header is whole and whose size is drawable (CheckImageBytes).
std::optional<std::wstring> CheckNewContact(const NewContact& contact);

// Reads an image file for a contact's photo; false with a message in error.
bool ReadPhotoFile(const std::wstring& path, std::vector<BYTE>& bytes, std::wstring& error);

// Stores a new contact and returns its identifier: never 0, and never one
// handed out before, even to a contact removed since. 0 with a message in
// error when the contact is not acceptable or the store cannot take it;
// nothing is stored then.
uint32_t AddContact(const NewContact& contact, std::wstring& error);

enum class RemoveResult { kRemoved, kNoSuchContact, kFailed };
// Removes the contact's entry, a broken one included.
RemoveResult RemoveContact(uint32_t oid);

// Every contact of the store by identifier, or nothing when the store cannot
// be reached. Broken entries (no name, a key that is no identifier) are left
// out; a number or photo value of the wrong type counts as absent.
std::vector<ContactSummary> ListContacts();

// Whether the store can be reached now.
bool StoreAvailable();

}  // namespace platform::pim
