// Test support for the tests beside a hung program: starting a sample that
// hangs and telling whether a window answers.
#pragma once
#include <windows.h>

#include <string>

#include "support/DeviceHarness.h"

namespace hung_test {

// Starts the sample with --hang into process and waits until its window has
// stopped answering; null when it did not show or did not hang.
HWND StartHungSample(const testing_device::BootedDevice& device, testing_device::DeviceProcess& process,
                     const std::wstring& name = L"notes");

// Whether the window's thread answers a message sent now within the time.
bool Answers(HWND window, UINT timeoutMs);

}  // namespace hung_test
