// The device's power status: mains, main and backup battery, as the power
// status call of the platform reports it. The status lives in the device's
// registry (HKLM Software\OrloDevice\Power), where the device's hardware
// (devctl, tests) sets it; every write also updates the battery state value
// HKLM System\State\Battery "Main" (layout in DeviceState.h).
#pragma once
#include <windows.h>

namespace platform {

inline constexpr BYTE kAcLineOffline = 0;
inline constexpr BYTE kAcLineOnline = 1;
inline constexpr BYTE kAcLineBackup = 2;
inline constexpr BYTE kAcLineUnknown = 255;

inline constexpr BYTE kBatteryFlagHigh = 0x01;
inline constexpr BYTE kBatteryFlagLow = 0x02;
inline constexpr BYTE kBatteryFlagCritical = 0x04;
inline constexpr BYTE kBatteryFlagCharging = 0x08;
inline constexpr BYTE kBatteryFlagNoBattery = 0x80;
inline constexpr BYTE kBatteryFlagUnknown = 0xFF;

inline constexpr BYTE kBatteryPercentUnknown = 255;
inline constexpr DWORD kBatteryLifeUnknown = 0xFFFFFFFF;

struct PowerStatus {
  BYTE ACLineStatus = kAcLineOffline;
  BYTE BatteryFlag = kBatteryFlagHigh;
  BYTE BatteryLifePercent = 100;
  BYTE Reserved1 = 0;
  DWORD BatteryLifeTime = kBatteryLifeUnknown;       // seconds left
  DWORD BatteryFullLifeTime = kBatteryLifeUnknown;   // seconds when full
  BYTE Reserved2 = 0;
  BYTE BackupBatteryFlag = kBatteryFlagHigh;
  BYTE BackupBatteryLifePercent = 100;
  BYTE Reserved3 = 0;
  DWORD BackupBatteryLifeTime = kBatteryLifeUnknown;
  DWORD BackupBatteryFullLifeTime = kBatteryLifeUnknown;
};

// Fills status with the device's power status. update asks for a fresh
// reading rather than a cached one; the simulated device always reads the
// current values. Fields the device has never set have the defaults above
// (on battery, high, 100 %). False only when status is none.
bool QueryPowerStatus(PowerStatus* status, bool update);

// Sets the device's power status and the battery state value "Main".
bool StorePowerStatus(const PowerStatus& status);

// The "Main" battery state value for a status.
DWORD BatteryMainValue(const PowerStatus& status);

// True exactly when the device runs on mains (AC line status 1).
bool IsOnAc();

}  // namespace platform
