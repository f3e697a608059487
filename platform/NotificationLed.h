// The notification LED driver: how many LED devices the device has, what
// each supports, and switching one on, off or to blink. A device whose
// cycle adjustment is -1 is a vibrator. The entries are a device setting
// (HKLM Software\OrloDevice\Led, see DeviceState.h); without one the device
// has a blinking LED (entry 0) and two vibrators (entries 1 and 2). The
// driver records each entry's last setting and how often it was switched
// on, so that a vibration can be seen afterwards.
#pragma once
#include <windows.h>

#include <vector>

namespace platform {

inline constexpr int kLedCountInfoId = 0;
inline constexpr int kLedSupportsInfoId = 1;
inline constexpr int kLedSettingsInfoId = 2;

inline constexpr LONG kLedCycleAdjustVibrator = -1;

inline constexpr int kLedOff = 0;
inline constexpr int kLedOn = 1;
inline constexpr int kLedBlink = 2;

struct LedCountInfo {
  UINT cLeds = 0;
};

struct LedSupportsInfo {
  UINT LedNum = 0;  // in: the entry asked about
  LONG lCycleAdjust = 0;
  BOOL fAdjustTotalCycleTime = FALSE;
  BOOL fAdjustOnTime = FALSE;
  BOOL fAdjustOffTime = FALSE;
  BOOL fMetaCycleOn = FALSE;
  BOOL fMetaCycleOff = FALSE;
};

struct LedSettingsInfo {
  UINT LedNum = 0;
  INT OffOnBlink = kLedOff;
  LONG TotalCycleTime = 0;
  LONG OnTime = 0;
  LONG OffTime = 0;
  INT MetaCycleOn = 0;
  INT MetaCycleOff = 0;
};

// infoId kLedCountInfoId fills a LedCountInfo; kLedSupportsInfoId a
// LedSupportsInfo for its LedNum; kLedSettingsInfoId a LedSettingsInfo with
// the current setting of its LedNum. False (ERROR_INVALID_PARAMETER) for an
// unknown id, no output or an entry that does not exist.
bool GetLedDeviceInfo(int infoId, void* output);

// infoId must be kLedSettingsInfoId with a LedSettingsInfo: sets the entry
// to off (0), on (1) or blink (2). False (ERROR_INVALID_PARAMETER) for any
// other id, an unknown entry or setting.
bool SetLedDevice(int infoId, const void* input);

// The device setting: one cycle adjustment per entry.
std::vector<LONG> LedEntries();
bool StoreLedEntries(const std::vector<LONG>& cycleAdjusts);
// How often the entry was switched on or to blink (0 for an unknown entry).
DWORD LedOnCount(UINT led);

}  // namespace platform
