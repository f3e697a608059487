// The registry and driver method: a level is written to a registry value
// (with the change event) and then sent to the hardware by the first of a
// level register, the display escape (type "asus p5x") or the backlight
// driver (type "asus p7x" with its vendor code, else the profile's codes).
#pragma once
#include <windows.h>

#include "common/backlight/Brightness.h"
#include "common/backlight/RegistryPath.h"

namespace common {

class CStandartBrightness : public IBrightness {
 public:
  CStandartBrightness();
  void SetKey(const std::wstring* path) override;
  void SetAcKey(const std::wstring* path) override;
  void SetCode(int code) override { code_ = code; }
  void SetAcCode(int code) override { acCode_ = code; }
  void SetExtCode(int offset) override { extCode_ = offset; }
  void SetRegister(int address) override { register_ = address; }
  void SetType(int type) override { type_ = type; }
  void SetLevel(int level) override;
  void SetAcLevel(int level) override;
  int GetLevel() override;
  int GetAcLevel() override;

 private:
  void Apply(int code, int value) const;

  RegistryPath battery_, mains_;
  int code_ = 0, acCode_ = 0;
  int register_ = 0;
  int extCode_ = 0;
  int type_ = 0;
};

}  // namespace common
