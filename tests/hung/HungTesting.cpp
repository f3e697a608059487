/*
 * Starts a sample that hangs and probes windows with a timed null message; the start hands back
 * its window only after the sample's event exists and the probe has gone unanswered.
 */
#include "hung/HungTesting.h"

#include "device/samples/SampleHang.h"
#include "platform/Handles.h"

namespace hung_test {

HWND StartHungSample(const testing_device::BootedDevice& device, testing_device::DeviceProcess& process,
                     const std::wstring& name) {
  process = device.StartSample(name, L"--hang");
  HWND window = process.WaitForWindow();
  if (!window) return nullptr;
  // Hung once its thread has stopped, not when it is merely slow to answer.
  const std::wstring event = samples::HungEventName(process.id());
  const bool stopped = testing_device::WaitUntil([&] {
    platform::UniqueHandle hung(OpenEventW(SYNCHRONIZE, FALSE, event.c_str()));
    return static_cast<bool>(hung);
  });
  if (!stopped || !testing_device::WaitUntil([&] { return !Answers(window, 200); })) return nullptr;
  return window;
}

bool Answers(HWND window, UINT timeoutMs) {
  DWORD_PTR result = 0;
  // Zero means a failed send as well as a time-out, so a destroyed window also counts as not
  // answering.
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &result) != 0;
}

}  // namespace hung_test
