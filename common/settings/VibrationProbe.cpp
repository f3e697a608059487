/*
 * Gathers the LED entries' cycle adjustments into a list, then picks the second vibrator from it.
 */
#include "common/settings/VibrationProbe.h"

#include "platform/NotificationLed.h"

namespace common {

int SecondVibratorIndex(const std::vector<LONG>& cycleAdjusts) {
  int found = 0;
  // For the list -1, 0, -1 the count reaches 2 at i = 2, so 2 is returned.
  for (size_t i = 0; i < cycleAdjusts.size(); ++i)
    if (cycleAdjusts[i] == platform::kLedCycleAdjustVibrator && ++found == 2) return static_cast<int>(i);
  return -1;
}

int ProbeVibrationDevice() {
  platform::LedCountInfo count;
  if (!platform::GetLedDeviceInfo(platform::kLedCountInfoId, &count)) return -1;
  std::vector<LONG> adjusts;
  // One value is pushed per LED, even after a failed query, so a list position equals its LED
  // number.
  for (UINT i = 0; i < count.cLeds; ++i) {
    platform::LedSupportsInfo info;
    info.LedNum = i;
    // An entry that cannot be asked about counts as no vibrator.
    adjusts.push_back(platform::GetLedDeviceInfo(platform::kLedSupportsInfoId, &info) ? info.lCycleAdjust : 0);
  }
  return SecondVibratorIndex(adjusts);
}

}  // namespace common
