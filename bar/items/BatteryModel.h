// orlo: the battery gauge's model. Its level is the remaining charge as a
// share of the gauge's width; while the battery charges (and the options ask
// for it) the bar instead runs from empty up to the charge, one percent of
// the width per timer tick, and starts over.
#pragma once
#include "bar/items/IndicatorModel.h"

namespace orlo {

class BatteryModel : public IndicatorModel {
 public:
  bool Update(bool tick) override;
  std::wstring ValueText() const override;

  int percent() const { return percent_; }
  int animationStep() const { return animationStep_; }
  DWORD lifeTime() const { return lifeTime_; }

 private:
  BYTE animationStep_ = 0;
  BYTE lastFlag_ = 0;
  BYTE percent_ = 0;
  DWORD lifeTime_ = 0;  // as the platform reports it; not drawn
};

}  // namespace orlo
