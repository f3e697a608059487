// orlocfg: number fields and check boxes.
#include "config/forms/NumberField.h"

#include <commctrl.h>

namespace config {

// Moves numbers and check states between variables and dialog controls. Write and read a field
// with the same signedness: -1 stored as unsigned shows as 4294967295.
void SetNumberRange(HWND dialog, int upDownId, int low, int high) {
  SendDlgItemMessageW(dialog, upDownId, UDM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(high));
}

void SetSignedNumber(HWND dialog, int editId, int value) { SetDlgItemInt(dialog, editId, static_cast<UINT>(value), TRUE); }

void SetUnsignedNumber(HWND dialog, int editId, unsigned value) { SetDlgItemInt(dialog, editId, value, FALSE); }

// With no success flag asked for, a typed 0 and an empty edit look alike.
int SignedNumber(HWND dialog, int editId) { return static_cast<int>(GetDlgItemInt(dialog, editId, nullptr, TRUE)); }

unsigned UnsignedNumber(HWND dialog, int editId) { return GetDlgItemInt(dialog, editId, nullptr, FALSE); }

// A box in the indeterminate state reads as false.
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void Check(HWND dialog, int id, bool checked) { CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED); }

// Bits 6 with mask 3 give 7 when on, 4 when off.
uint32_t WithBits(uint32_t bits, uint32_t mask, bool on) { return on ? bits | mask : bits & ~mask; }

}  // namespace config
