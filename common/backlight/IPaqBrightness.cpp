/*
 * Sets up the vendor library method with levels 0 to 20 until a profile changes them.
 */
#include "common/backlight/IPaqBrightness.h"

namespace common {

CIPaqBrightness::CIPaqBrightness(std::unique_ptr<VendorLibrary> library) : library_(std::move(library)) {
  min = 0;
  max = 20;
  step = 1;
}

}  // namespace common
