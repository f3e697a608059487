/*
 * Sets a level in two steps: the registry value first, then the hardware through Apply. The
 * setters only store what a profile gives, and nothing reaches the device until a level is set.
 * Reading uses the level register when there is one, otherwise the registry value.
 */
#include "common/backlight/StandartBrightness.h"

#include "common/backlight/BacklightDevice.h"
#include "common/backlight/BacklightProfile.h"

namespace common {

namespace {

// A cleared path keeps its root but has no subkey, so Write then does nothing and Read gives -1.
RegistryPath Parsed(const std::wstring* path, HKEY keptRoot) {
  if (!path || path->empty()) {
    RegistryPath cleared;
    cleared.root = keptRoot;
    return cleared;
  }
  return ParseRegistryPath(*path);
}

void Write(const RegistryPath& path, int level) {
  if (!path.root || !path.subkey) return;
  WriteRegistryLevel(path.root, *path.subkey, path.valueName, static_cast<DWORD>(level));
}

int Read(const RegistryPath& path) {
  if (!path.root || !path.subkey) return -1;
  return ReadRegistryLevel(path.root, *path.subkey, path.valueName);
}

}  // namespace

CStandartBrightness::CStandartBrightness() { battery_.root = mains_.root = HKEY_CURRENT_USER; }

void CStandartBrightness::SetKey(const std::wstring* path) { battery_ = Parsed(path, battery_.root); }

void CStandartBrightness::SetAcKey(const std::wstring* path) { mains_ = Parsed(path, mains_.root); }

// The first route that applies ends the method, so a register wins over the type, and the escape
// is sent even with code 0.
void CStandartBrightness::Apply(int code, int value) const {
  if (register_ != 0) {
    StoreRegisterLevel(static_cast<DWORD>(register_), static_cast<DWORD>(value));
    return;
  }
  if (type_ == kBacklightTypeAsusP5x) {
    SendEscapeLevel(static_cast<DWORD>(value));
    return;
  }
  // Code 0 means no driver call, also for type "asus p7x", although the code itself is not sent
  // there.
  if (code == 0) return;
  // Opened for this one level and closed again on return.
  BacklightDriver driver;
  if (!driver.open()) return;
  if (type_ == kBacklightTypeAsusP7x)
    driver.SendVendorLevel(static_cast<DWORD>(value));
  else
    driver.SendLevel(static_cast<DWORD>(code), static_cast<DWORD>(value));
}

void CStandartBrightness::SetLevel(int level) {
  Write(battery_, level);
  Apply(code_, level);
}

void CStandartBrightness::SetAcLevel(int level) {
  Write(mains_, level);
  // The offset goes to the hardware only: level 5 with extCode_ 20 stores 5 in the registry and
  // sends 25.
  Apply(acCode_, level + extCode_);
}

int CStandartBrightness::GetLevel() {
  if (register_ != 0) return static_cast<int>(ReadRegisterLevel(static_cast<DWORD>(register_)));
  return Read(battery_);
}

int CStandartBrightness::GetAcLevel() {
  // Battery and mains share the one register, so both getters then give the same reading.
  if (register_ != 0) return static_cast<int>(ReadRegisterLevel(static_cast<DWORD>(register_)));
  return Read(mains_);
}

}  // namespace common
