// The vendor library method: levels go to and come from the four functions
// of "iPAQUtil.dll". Registry paths, codes and types do not apply; a
// profile still sets min, max and step.
#pragma once
#include <memory>

#include "common/backlight/Brightness.h"
#include "common/backlight/VendorLibrary.h"

namespace common {

class CIPaqBrightness : public IBrightness {
 public:
  // library: loaded with all four functions.
  explicit CIPaqBrightness(std::unique_ptr<VendorLibrary> library);
  void SetKey(const std::wstring*) override {}
  void SetAcKey(const std::wstring*) override {}
  void SetCode(int) override {}
  void SetAcCode(int) override {}
  void SetExtCode(int) override {}
  void SetRegister(int) override {}
  void SetType(int) override {}
  void SetLevel(int level) override { CallVendorSet(library_->setOnBattery, level); }
  void SetAcLevel(int level) override { CallVendorSet(library_->setOnPower, level); }
  int GetLevel() override { return CallVendorGet(library_->getOnBattery); }
  int GetAcLevel() override { return CallVendorGet(library_->getOnPower); }

 private:
  std::unique_ptr<VendorLibrary> library_;
};

}  // namespace common
