// IBrightness: one way of setting and reading the display backlight,
// chosen once per process. Levels are device levels; battery and mains
// levels are kept apart.
#pragma once
#include <string>

namespace common {

class IBrightness {
 public:
  virtual ~IBrightness() = default;
  virtual void SetKey(const std::wstring* path) = 0;    // battery registry path; null clears it
  virtual void SetAcKey(const std::wstring* path) = 0;  // mains registry path
  virtual void SetCode(int code) = 0;                   // battery control code
  virtual void SetAcCode(int code) = 0;                 // mains control code
  virtual void SetExtCode(int offset) = 0;              // added to mains levels for the hardware
  virtual void SetRegister(int address) = 0;            // physical level register, 0 none
  virtual void SetType(int type) = 0;
  virtual void SetLevel(int level) = 0;    // battery
  virtual void SetAcLevel(int level) = 0;  // mains
  virtual int GetLevel() = 0;              // -1 when it cannot be read
  virtual int GetAcLevel() = 0;

  int min = 0;
  int max = 20;
  int step = 1;
};

}  // namespace common
