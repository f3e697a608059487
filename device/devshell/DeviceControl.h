// The device's control window (class "OrloDeviceControl", hidden): where the
// platform layer and devctl ask the device for what a real device's kernel
// and drivers do: suspend, power off, reset, rotate the display, lock. At boot it
// also gives the device's state values their first values.
//
// A soft reset ends every program of the device (processes owning a
// top-level window whose program lies in C:\Program Files or directly in
// C:\windows), except the shell itself and the process that asked; then the
// shell brings the Today screen forward and starts what the Startup folder
// holds, as a booting device does. The shell keeps running, so its windows
// stay the same; the device's state values and settings are kept.
#pragma once
#include <windows.h>

#include "BacklightScreen.h"
#include "LockScreen.h"
#include "SleepScreen.h"
#include "platform/DeviceState.h"

namespace devshell {

inline constexpr const wchar_t* kDeviceControlClass = platform::state::kDeviceControlClass;

class DeviceControl {
 public:
  static bool RegisterWindowClass(HINSTANCE instance);
  bool Create(HINSTANCE instance);
  HWND window() const { return window_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void SoftReset(DWORD requester);
  void FollowRotation(SIZE before);

  HWND window_ = nullptr;
  SleepScreen sleep_;
  BacklightScreen backlight_;
  LockScreen lock_;
};

// Gives the state values and device settings that have none their first
// value: the power status and battery value, unread counts, phone status,
// the LED entries.
void InitialiseDeviceState();

}  // namespace devshell
