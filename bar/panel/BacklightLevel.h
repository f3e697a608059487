// The tabbed panel: the display backlight as the level source of a
// backlight cell, over the process's backlight controller.
#pragma once
#include "bar/panel/LevelSource.h"
#include "common/backlight/BacklightLevelSource.h"

namespace orlo {

class BacklightLevel : public LevelSource {
 public:
  void SetPercent(int percent) override { backlight_.SetPercent(percent); }
  int GetPercent() override { return backlight_.GetPercent(); }
  bool IsOnAc() override { return backlight_.IsOnAc(); }
  std::wstring KindName() const override { return L"backlight"; }
  bool IsCurrentStep(int percent) override { return backlight_.IsCurrentStep(percent); }

 private:
  common::BacklightLevelSource backlight_;
};

}  // namespace orlo
