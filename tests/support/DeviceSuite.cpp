/*
 * Initializes COM before booting the suite's shared device and deletes that device before COM is
 * released again.
 */
#include "support/DeviceSuite.h"

#include <objbase.h>

namespace testing_device {

BootedDevice* DeviceSuite::device = nullptr;

void DeviceSuite::SetUpTestSuite() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  device = new BootedDevice();
}

void DeviceSuite::TearDownTestSuite() {
  delete device;
  device = nullptr;
  CoUninitialize();
}

}  // namespace testing_device
