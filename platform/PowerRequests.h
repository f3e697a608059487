// Power requests of the platform: suspend, power off and soft reset. On the
// simulated device the device shell carries them out through its control
// window (class "OrloDeviceControl"): suspend and power off show a dark
// full-screen window until the screen is tapped (the device wakes up); a
// soft reset ends the device's programs and runs the Startup folder again,
// as a booting device does. Requests are posted; the calls return at once.
#pragma once
#include <windows.h>

namespace platform {

// Power states and options of the power state request.
inline constexpr DWORD kPowerStateOn = 0x00010000;
inline constexpr DWORD kPowerStateOff = 0x00020000;
inline constexpr DWORD kPowerStateSuspend = 0x00200000;
inline constexpr DWORD kPowerStateReset = 0x00800000;
inline constexpr DWORD kPowerForce = 0x00001000;

// The kernel control code of a soft reset.
inline constexpr DWORD kIoctlHalReboot = 0x0101003C;

// Asks the device for a power state: by name ("on", "suspend", "off",
// "reset"; any case) when stateName is not empty, else by the state bits
// (on, off, suspend, reset). The force option is accepted; the simulated
// device never asks its programs first. Returns ERROR_SUCCESS,
// ERROR_INVALID_PARAMETER for an unknown state, or ERROR_SERVICE_NOT_ACTIVE
// when no device shell runs.
DWORD RequestPowerState(const wchar_t* stateName, DWORD state, DWORD options);

// The kernel control call; only the soft reset (kIoctlHalReboot, no input,
// no output) is known. Returns false with ERROR_NOT_SUPPORTED for other
// codes, ERROR_SERVICE_NOT_ACTIVE without a device shell.
bool KernelControl(DWORD code, const void* input, DWORD inputSize, void* output, DWORD outputSize,
                   DWORD* returned);

}  // namespace platform
