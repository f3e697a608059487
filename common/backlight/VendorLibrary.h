// The vendor's utility library "iPAQUtil.dll" and its four level functions,
// each taking the address of a 32-bit level.
#pragma once
#include <windows.h>

#include "platform/Handles.h"

namespace common {

using VendorLevelFunction = BOOL(WINAPI*)(DWORD* level);

class VendorLibrary {
 public:
  enum class Found { Absent, Incomplete, Complete };

  // Loads the library and looks up its functions; the library stays
  // loaded only when all four exist.
  VendorLibrary();
  Found found() const { return found_; }

  VendorLevelFunction setOnPower = nullptr;    // iPAQSetOnPowerBrightnessLevel
  VendorLevelFunction setOnBattery = nullptr;  // iPAQSetOnBatteryBrightnessLevel
  VendorLevelFunction getOnPower = nullptr;    // iPAQGetOnPowerBrightnessLevel
  VendorLevelFunction getOnBattery = nullptr;  // iPAQGetOnBatteryBrightnessLevel

 private:
  platform::UniqueLibrary library_;
  Found found_ = Found::Absent;
};

// Calls a set function with the level; a get function with a level that
// starts at 0, answering what it left there.
void CallVendorSet(VendorLevelFunction set, int level);
int CallVendorGet(VendorLevelFunction get);

}  // namespace common
