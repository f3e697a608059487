// Platform layer: the device's contact store (first cut: no contacts yet).
#include "platform/PimStore.h"

namespace platform::pim {

ContactItem::~ContactItem() = default;

bool ContactItem::GetString(uint32_t, std::wstring&) const { return false; }

platform::ComPtr<IStream> ContactItem::OpenPicture() const { return {}; }

std::unique_ptr<Application> Application::Create() { return std::unique_ptr<Application>(new Application); }

bool Application::Logon(HWND) {
  loggedOn_ = true;
  return true;
}

std::unique_ptr<ContactItem> Application::GetItemFromOid(uint32_t) { return nullptr; }

bool ChooseContact(HWND, uint32_t, uint32_t&) { return false; }

uint32_t AddContact(const NewContact&, std::wstring& error) {
  error = L"the contact store is not ready";
  return 0;
}

bool RemoveContact(uint32_t) { return false; }

std::vector<ContactSummary> ListContacts() { return {}; }

}  // namespace platform::pim
