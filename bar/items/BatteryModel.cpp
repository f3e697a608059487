// orlo: the battery gauge's model (see BatteryModel.h).
#include "bar/items/BatteryModel.h"

#include <algorithm>

#include "platform/PowerStatus.h"

namespace orlo {

namespace {

// Charging and nothing else: a low or critical flag beside it stops the run.
bool ChargingOnly(BYTE flag) { return flag == platform::kBatteryFlagCharging; }

}  // namespace

bool BatteryModel::Update(bool tick) {
  platform::PowerStatus status;
  platform::QueryPowerStatus(&status, true);
  lifeTime_ = status.BatteryLifeTime;
  const int width = this->width();

  if (ChargingOnly(status.BatteryFlag) && (parameters().options & kIndicatorAnimateCharging) &&
      status.BatteryLifePercent < 100) {
    percent_ = status.BatteryLifePercent;
    // Only the timer moves the bar on, so that a repaint or a notification
    // does not speed it up.
    if (tick) {
      ++animationStep_;
      if (animationStep_ > percent_) animationStep_ = 0;
    }
    level_ = static_cast<int>(width * animationStep_ * 0.01);
    lastFlag_ = status.BatteryFlag;
    return true;  // the bar moves at every tick
  }

  // The platform's "unknown" (255) shows as a full battery.
  const BYTE percent = std::min<BYTE>(status.BatteryLifePercent, 100);
  const int oldLevel = level_;
  const BYTE oldFlag = lastFlag_, oldPercent = percent_;
  percent_ = percent;
  level_ = static_cast<int>(width * percent_ * 0.01);
  lastFlag_ = status.BatteryFlag;
  // The text may change where a narrow bar keeps its length.
  return level_ != oldLevel || lastFlag_ != oldFlag || percent_ != oldPercent;
}

std::wstring BatteryModel::ValueText() const { return std::to_wstring(percent_); }

}  // namespace orlo
