/*
 * Converts between percentages and the device levels of the process's controller. Every call
 * fetches the controller afresh and asks for the power source, which selects the mains or battery
 * level, so a profile change or a plugged cable takes effect at the next call.
 */
#include "common/backlight/BacklightLevelSource.h"

#include <cmath>

#include "common/backlight/BacklightController.h"
#include "platform/PowerStatus.h"

namespace common {

bool BacklightLevelSource::IsOnAc() { return platform::IsOnAc(); }

int BacklightLevelSource::CurrentLevel() {
  IBrightness& b = *GetController().brightness;
  return IsOnAc() ? b.GetAcLevel() : b.GetLevel();
}

void BacklightLevelSource::SetPercent(int percent) {
  IBrightness& b = *GetController().brightness;
  const int range = b.max - b.min;
  // Rounding up matches IsCurrentStep: with min 0 and max 20, 33 % gives 6.6 and so level 7, whose
  // step runs from above 30 to 35 %.
  const int level = static_cast<int>(std::ceil(static_cast<double>(range * percent) * 0.01) + b.min);
  if (IsOnAc())
    b.SetAcLevel(level);
  else
    b.SetLevel(level);
}

int BacklightLevelSource::GetPercent() {
  IBrightness& b = *GetController().brightness;
  const int range = b.max - b.min;
  const int level = CurrentLevel();
  if (level < 0) return kPercentUnknown;
  // Must come before the division by range.
  if (range == 0) return 0;
  return static_cast<int>(static_cast<double>(level) / range * 100);
}

bool BacklightLevelSource::IsCurrentStep(int percent) {
  IBrightness& b = *GetController().brightness;
  const int range = b.max - b.min;
  const int level = CurrentLevel();
  if (level < 0) return false;
  if (range == 0) return percent == 0;
  const double s = 100.0 / range;
  return percent > (level - 1) * s && percent <= level * s;
}

}  // namespace common
