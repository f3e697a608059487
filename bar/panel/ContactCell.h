// The tabbed panel: a contact cell calls or messages a contact of the
// device's address book. It shows the contact's photo, or the skin's
// "nophoto.png" with the contact's name along the bottom. The number-menu
// variant offers the contact's numbers and an SMS item; the direct variant
// (the gesture map's) calls the first number at once.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "bar/panel/Cell.h"
#include "bar/panel/MenuItemPainter.h"
#include "platform/Handles.h"

namespace orlo {

// Menu id of the SMS item.
inline constexpr UINT kContactSmsItem = 1000;

// One number of the contact, as the menu lists it.
struct ContactNumber {
  uint32_t tag = 0;
  std::wstring number;
  std::wstring label;  // a language text
};

class ContactCell;

// The standard painter, with "label: number" as an entry's text.
class ContactMenuPainter : public MenuItemPainter {
 public:
  std::wstring MenuItemText(ULONG_PTR itemData, UINT itemId) override;
};

class ContactCell : public Cell {
 public:
  explicit ContactCell(bool direct);

  void Draw(HDC dc, const RECT& rect) override;
  void Run(HWND window, int x, int y) override;
  int Kind() const override { return kContactCellKind; }
  // "contact" = "column,row,identifier".
  std::unique_ptr<common::IniNode> ToEntry() const override;
  MenuItemPainter* MenuPainter() override { return &painter_; }

  uint32_t Oid() const { return oid_; }
  void SetOid(uint32_t oid) { oid_ = oid; }
  bool Direct() const { return direct_; }
  bool ShowName() const { return showName_; }
  // The contact's photo fitted into side by side; without one the skin's
  // "nophoto.png" and the name is shown.
  void MakePhoto(int side);

  // The contact's name, read from the store once; empty without one.
  const std::wstring& Name();
  // Reads the numbers again (mobile, work, home, those present) and the SMS
  // arguments, which are empty without a mobile number.
  void ReadNumbers();
  const std::vector<ContactNumber>& Numbers() const { return numbers_; }
  const std::wstring& SmsArguments() const { return smsArguments_; }
  // The number menu of the numbers read last: ids 1, 2, ... per number, then
  // the SMS item when there are SMS arguments.
  platform::UniqueMenu BuildNumberMenu();
  // What a menu choice does: the SMS composer for the SMS item, a call for
  // a number's id; nothing for 0 or an unknown id.
  void RunMenuChoice(UINT id);
  // Calls the first number present; nothing without one.
  void CallDefaultNumber();

 private:
  ContactMenuPainter painter_;
  uint32_t oid_ = 0;
  std::optional<std::wstring> name_;
  bool showName_ = false;
  bool direct_;
  std::vector<ContactNumber> numbers_;
  std::wstring smsArguments_;
};

}  // namespace orlo
