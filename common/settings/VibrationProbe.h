// Which notification LED entry is the vibrator: the LED driver lists its
// entries, and an entry whose cycle adjustment is -1 vibrates instead of
// lighting. The second such entry is the one used for a short buzz.
#pragma once
#include <windows.h>

#include <vector>

namespace common {

// The index of the second entry whose cycle adjustment is -1, or -1 when
// fewer than two entries have it.
int SecondVibratorIndex(const std::vector<LONG>& cycleAdjusts);

// Asks the LED driver for its entries (count, then each entry's support
// information) and picks the vibrator as above; -1 when the driver cannot
// be asked.
int ProbeVibrationDevice();

}  // namespace common
