// The device's stream drivers, opened by name ("BKL1:") and driven with
// control codes. Names the simulated device provides are served here (the
// backlight driver, see BacklightHardware.h); any other name goes to the
// system's own CreateFileW and DeviceIoControl.
#pragma once
#include <windows.h>

#include "platform/Handles.h"

namespace platform {

// CreateFileW of a driver name; INVALID_HANDLE_VALUE (and the last error)
// when the device has no such driver.
HANDLE OpenDeviceDriver(const wchar_t* name, DWORD access, DWORD share, DWORD disposition);
// DeviceIoControl on a handle from OpenDeviceDriver.
bool DriverIoControl(HANDLE driver, DWORD code, const void* input, DWORD inputSize, void* output,
                     DWORD outputSize, DWORD* returned);
void CloseDeviceDriver(HANDLE driver);

struct DeviceDriverTraits {
  using Type = HANDLE;
  static Type Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Type h) { CloseDeviceDriver(h); }
};
using UniqueDriver = UniqueResource<DeviceDriverTraits>;

}  // namespace platform
