// orlocfg: a number field: an edit that takes digits only, with an
// up-down beside it whose arrows step within a range. What the edit holds
// is read as it is, beyond the range too (a typed number is not cut).
#pragma once
#include <windows.h>

#include <cstdint>

namespace config {

// The up-down's range; the edit is left as it is.
void SetNumberRange(HWND dialog, int upDownId, int low, int high);
void SetSignedNumber(HWND dialog, int editId, int value);
void SetUnsignedNumber(HWND dialog, int editId, unsigned value);
// 0 when the edit holds no number.
int SignedNumber(HWND dialog, int editId);
unsigned UnsignedNumber(HWND dialog, int editId);

// Check boxes and option bits.
bool Checked(HWND dialog, int id);
void Check(HWND dialog, int id, bool checked);
// bits with the mask set when on, cleared when not.
uint32_t WithBits(uint32_t bits, uint32_t mask, bool on);

}  // namespace config
