// Test support: a fixture base for suites that share one booted device. The
// device boots before the suite's first test (with COM in the test thread)
// and shuts down after its last; every test of the suite reaches it as
// `device`.
#pragma once
#include <gtest/gtest.h>

#include "support/DeviceHarness.h"

namespace testing_device {

class DeviceSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  static BootedDevice* device;
};

}  // namespace testing_device
