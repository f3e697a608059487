/*
 * Loads the library at construction and resolves its functions as one set: either every pointer is
 * filled and the library stays loaded, or every pointer is null. The call helpers test for null
 * themselves, so a missing set leaves a set call without effect and makes a get call answer 0.
 */
#include "common/backlight/VendorLibrary.h"

#include "platform/BacklightHardware.h"

namespace common {

namespace {

VendorLevelFunction Lookup(HMODULE library, const char* name) {
  return reinterpret_cast<VendorLevelFunction>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace

VendorLibrary::VendorLibrary() : library_(LoadLibraryW(platform::kVendorLibraryName)) {
  if (!library_) return;
  HMODULE library = library_.get();
  setOnPower = Lookup(library, "iPAQSetOnPowerBrightnessLevel");
  setOnBattery = Lookup(library, "iPAQSetOnBatteryBrightnessLevel");
  getOnPower = Lookup(library, "iPAQGetOnPowerBrightnessLevel");
  getOnBattery = Lookup(library, "iPAQGetOnBatteryBrightnessLevel");
  if (setOnPower && setOnBattery && getOnPower && getOnBattery) {
    found_ = Found::Complete;
    return;
  }
  found_ = Found::Incomplete;
  // Cleared together with the release, since an address into an unloaded module must not be
  // called.
  setOnPower = setOnBattery = getOnPower = getOnBattery = nullptr;
  library_.reset();
}

void CallVendorSet(VendorLevelFunction set, int level) {
  DWORD value = static_cast<DWORD>(level);
  if (set) set(&value);
}

int CallVendorGet(VendorLevelFunction get) {
  DWORD value = 0;
  if (get) get(&value);
  return static_cast<int>(value);
}

}  // namespace common
