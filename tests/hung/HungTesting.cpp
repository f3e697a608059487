#include "hung/HungTesting.h"

namespace hung_test {

HWND StartHungSample(const testing_device::BootedDevice& device, testing_device::DeviceProcess& process,
                     const std::wstring& name) {
  process = device.StartSample(name, L"--hang");
  HWND window = process.WaitForWindow();
  if (!window || !testing_device::WaitUntil([&] { return !Answers(window, 200); })) return nullptr;
  return window;
}

bool Answers(HWND window, UINT timeoutMs) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &result) != 0;
}

}  // namespace hung_test
