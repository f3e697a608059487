// The brightness tool's own small model of the backlight: a built-in table
// of devices, settings in the registry, and two methods (the vendor library,
// or a registry value plus the backlight driver or the display escape).
#pragma once
#include <windows.h>

#include <memory>
#include <string>

namespace brightness_tool {

struct DeviceRow {
  const wchar_t* name;
  DWORD batteryCode, mainsCode;
  const wchar_t* batteryValue;  // null: none
  const wchar_t* mainsValue;
  int min, max, step;
};
inline constexpr int kDeviceRows = 13;
// The row of a device type; null for any type outside 0..12.
const DeviceRow* RowOf(int deviceType);
// The ASUS rows (5 and 6) take the display escape, their own registry key,
// and a mains offset of 0x10000.
bool IsAsusType(int deviceType);

// Where the tool's settings live (HKEY_LOCAL_MACHINE).
inline constexpr wchar_t kSettingsKey[] = L"Software\\Darazuzi\\common\\backlight";

class IBrightness {
 public:
  virtual ~IBrightness() = default;
  virtual void SetLevel(int level) = 0;    // battery
  virtual void SetAcLevel(int level) = 0;  // mains
  virtual int GetLevel() = 0;
  virtual int GetAcLevel() = 0;
  // The registry value names, for the method that has them.
  virtual void SetValueNames(const std::wstring* /*battery*/, const std::wstring* /*mains*/) {}

  int min = 0, max = 20, step = 1;
  int deviceType = -1;  // a row of the table, or no row
};

enum class Creation { Made, VendorIncomplete };
// The vendor library's method when the library has its four functions,
// else the registry method with the value names and max found under HKCU
// ControlPanel\Backlight. VendorIncomplete (and no object) when the library
// loads but lacks a function.
std::unique_ptr<IBrightness> CreateBrightness(Creation& creation);

// Reads the tool settings into the object: MaxValue, MinValue, Step (below
// 1 gives 1), Type, BrightKey, ACBrightKey.
void ReadToolSettings(IBrightness& brightness);

// The whole run for a command line: nothing for an empty one; else the
// level, clamped to min..max, set for the power source of the moment.
void Run(const wchar_t* commandLine);

}  // namespace brightness_tool
