// The backlight in percent, for the backlight cell of the tabbed panel: it
// works on the process's controller and keeps no state, so every reading
// asks the device again. Battery and mains levels are used by the power
// source of the moment.
#pragma once

namespace common {

// The percentage answered when the level cannot be read.
inline constexpr int kPercentUnknown = -1;

class BacklightLevelSource {
 public:
  virtual ~BacklightLevelSource() = default;
  // level = ceil(range x percent / 100) + min, range = max - min.
  virtual void SetPercent(int percent);
  // The integer part of level / range x 100; 0 for an empty range (max
  // equal to min); kPercentUnknown when the level cannot be read.
  virtual int GetPercent();
  // True exactly when the device runs on mains.
  virtual bool IsOnAc();
  virtual const wchar_t* KindName() { return L"backlight"; }
  // Whether the level now is the step of that percentage: with s = 100 /
  // range, percent > (level - 1) x s and percent <= level x s. An empty
  // range has the one step 0 %; an unreadable level is no step at all.
  virtual bool IsCurrentStep(int percent);

 private:
  int CurrentLevel();
};

}  // namespace common
