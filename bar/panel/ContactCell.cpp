/*
 * Reads a contact from the device's store and calls it, messages it or draws it. Run refreshes the
 * number list first, then either calls the first number or builds a menu from the list and passes
 * the chosen id to RunMenuChoice. The menu ids and the owner-draw data of the number items both
 * refer to numbers_, so the list must stay as it is from building the menu until the choice is
 * handled.
 */
#include "bar/panel/ContactCell.h"

#include "bar/panel/CellMenu.h"
#include "common/TextIds.h"
#include "common/appearance/ContactPicture.h"
#include "common/appearance/ShadowText.h"
#include "common/appearance/Skin.h"
#include "common/image/ImageLoader.h"
#include "common/lang/LangTable.h"
#include "common/settings/IniFile.h"
#include "platform/PhoneCall.h"
#include "platform/PimStore.h"
#include "platform/ShellRun.h"
#include "platform/SpecialFolders.h"

namespace orlo {

namespace pim = platform::pim;

namespace {

// The SMS arguments hold at most this many units, terminator included.
constexpr size_t kSmsArgumentUnits = 260;

// Runs parallel to pim::kNumberTags: ReadNumbers uses one index for both, so the orders must
// match.
constexpr int kNumberLabels[pim::kNumberKinds] = {common::kTextMobileNumber, common::kTextWorkNumber,
                                                  common::kTextHomeNumber};

// The contact's item, or null when the store or the contact cannot be had.
std::unique_ptr<pim::ContactItem> OpenContact(uint32_t oid) {
  auto application = pim::Application::Create();
  if (!application || !application->Logon(nullptr)) return nullptr;
  return application->GetItemFromOid(oid);
}

}  // namespace

std::wstring ContactMenuPainter::MenuItemText(ULONG_PTR itemData, UINT itemId) {
  // The SMS item's data is its text, not a ContactNumber, so it must be sorted out before the cast
  // below.
  if (itemId == kContactSmsItem) return MenuItemPainter::MenuItemText(itemData, itemId);
  const auto* entry = reinterpret_cast<const ContactNumber*>(itemData);
  return entry ? entry->label + L": " + entry->number : std::wstring();
}

ContactCell::ContactCell(bool direct) : direct_(direct) {}

void ContactCell::MakePhoto(int side) {
  std::unique_ptr<common::Image> photo = common::ContactPicture(oid_, side, side);
  if (!photo) {
    photo = common::GetSkin().NoPhotoImage();
    showName_ = true;
  }
  SetImage(photo.release());
}

const std::wstring& ContactCell::Name() {
  if (!name_) {
    // The value is set before the read, so a failed read is remembered as an empty name and Draw
    // does not reopen the store on each paint.
    name_.emplace();
    if (auto item = OpenContact(oid_)) item->GetString(pim::kTagDisplayName, *name_);
  }
  return *name_;
}

void ContactCell::Draw(HDC dc, const RECT& rect) {
  DrawCentred(dc, rect, GetImage());
  if (!showName_) return;
  const std::wstring& name = Name();
  if (name.empty()) return;
  HFONT font = common::BarTextFont();  // also makes the height known
  RECT strip{rect.left + 1, rect.bottom - common::BarTextHeight(), rect.right - 1, rect.bottom};
  RECT measured = strip;
  {
    platform::SelectScope selected(dc, font);
    // DT_CALCRECT draws nothing and sets measured.right to the end of the text. In a strip from 1
    // to 47, a 30 pixel name ends at 31 and passes true below; a 60 pixel one ends at 61 and
    // passes false.
    DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &measured, DT_CALCRECT | DT_NOCLIP | DT_SINGLELINE);
  }
  common::DrawShadowText(dc, strip, name, measured.right < strip.right);
}

void ContactCell::ReadNumbers() {
  numbers_.clear();
  smsArguments_.clear();
  auto item = OpenContact(oid_);
  if (!item) return;
  for (size_t kind = 0; kind < pim::kNumberKinds; ++kind) {
    ContactNumber entry;
    entry.tag = pim::kNumberTags[kind];
    // Missing kinds leave no gap: with work and home alone, the menu ids are 1 and 2.
    if (!item->GetString(entry.tag, entry.number)) continue;
    entry.label = common::GetLangTable().GetText(kNumberLabels[kind]);
    if (entry.tag == pim::kTagMobileNumber) {
      smsArguments_ = L"-transport \"SMS\" -to \"" + entry.number + L"\"";
      // Arguments that are too long are dropped whole rather than cut, which also leaves the SMS
      // item out of the menu. The fixed text takes 23 units, so a number of up to 236 fits.
      if (smsArguments_.size() >= kSmsArgumentUnits) smsArguments_.clear();
    }
    numbers_.push_back(std::move(entry));
  }
}

platform::UniqueMenu ContactCell::BuildNumberMenu() {
  platform::UniqueMenu menu(CreatePopupMenu());
  if (!menu) return menu;
  UINT id = 1;
  for (const ContactNumber& entry : numbers_)
    AppendMenuW(menu.get(), MF_OWNERDRAW, id++, reinterpret_cast<LPCWSTR>(&entry));
  if (!smsArguments_.empty())
    AppendMenuW(menu.get(), MF_OWNERDRAW, kContactSmsItem,
                common::GetLangTable().GetText(common::kTextSendSms).c_str());
  return menu;
}

void ContactCell::RunMenuChoice(UINT id) {
  if (id == kContactSmsItem) {
    if (!smsArguments_.empty())
      platform::ShellRun(platform::SpecialFolderPath(platform::kFolderWindows) + L"\\tmail.exe", smsArguments_);
    return;
  }
  // Id 0, a dismissed menu, fails the range check; id 1 is numbers_[0].
  if (id >= 1 && id <= numbers_.size()) platform::PhoneMakeCall(numbers_[id - 1].number);
}

void ContactCell::CallDefaultNumber() {
  ReadNumbers();
  if (!numbers_.empty()) platform::PhoneMakeCall(numbers_.front().number);
}

void ContactCell::Run(HWND window, int x, int y) {
  if (direct_) {
    CallDefaultNumber();
    return;
  }
  ReadNumbers();
  platform::UniqueMenu menu = BuildNumberMenu();
  if (!menu || GetMenuItemCount(menu.get()) == 0) return;
  RunMenuChoice(TrackCellMenu(menu.get(), window, x, y));
}

std::unique_ptr<common::IniNode> ContactCell::ToEntry() const {
  return std::make_unique<common::IniNode>(L"contact", PositionText() + L"," + std::to_wstring(oid_));
}

}  // namespace orlo
