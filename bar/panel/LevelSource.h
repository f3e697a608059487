// The tabbed panel: a device value that a level cell sets to a fixed
// percentage and shows as on while the device is at it (the backlight, the
// speaker volume, the ringer volume).
//
// The virtual operations keep the order of the source's operation table.
#pragma once
#include <string>

namespace orlo {

class LevelSource {
 public:
  virtual ~LevelSource() = default;
  virtual void SetPercent(int percent) = 0;
  virtual int GetPercent() = 0;
  // Whether the device runs on mains power (the backlight's concern).
  virtual bool IsOnAc() = 0;
  // The panel file key of the level cell.
  virtual std::wstring KindName() const = 0;
  // Whether the device is at percent now.
  virtual bool IsCurrentStep(int percent) = 0;
};

}  // namespace orlo
