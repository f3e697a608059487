// The device operations behind the backlight methods, shared by the
// programs' controller and the brightness tool: the registry level with its
// change event, the backlight driver's two ways of taking a level, the
// display escape and the level register.
#pragma once
#include <windows.h>

#include <string>

namespace common {

// Writes level as a REG_DWORD to root\subkey (created when missing), value
// valueName, then sets the named event "BackLightChangeEvent" so that the
// device reads the level again. False (nothing signalled) when the key
// cannot be created or the value written.
bool WriteRegistryLevel(HKEY root, const std::wstring& subkey, const std::wstring& valueName, DWORD level);
// The 32-bit value of root\subkey\valueName, or -1 when it cannot be read
// (the key is opened with access 0xF003F; the value's type is not checked).
int ReadRegistryLevel(HKEY root, const std::wstring& subkey, const std::wstring& valueName);

// The backlight driver "BKL1:", opened for reading and writing, shared,
// existing only; closed when the object goes. open() is false when the
// device has no driver.
class BacklightDriver {
 public:
  BacklightDriver();
  ~BacklightDriver();
  BacklightDriver(const BacklightDriver&) = delete;
  BacklightDriver& operator=(const BacklightDriver&) = delete;
  bool open() const { return handle_ != INVALID_HANDLE_VALUE; }
  // The vendor code 0xA201A004 with {2, level}.
  bool SendVendorLevel(DWORD level);
  // A profile's own code: first a query with the level word as output,
  // then the same word as input.
  bool SendLevel(DWORD code, DWORD level);

 private:
  HANDLE handle_;
};

// The display escape 10000 on the screen's device context with {3, value}
// and a 4-byte output.
bool SendEscapeLevel(DWORD value);
// The 32-bit word at a physical address, mapped uncached for the access.
void StoreRegisterLevel(DWORD address, DWORD value);
DWORD ReadRegisterLevel(DWORD address);

}  // namespace common
