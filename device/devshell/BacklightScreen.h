// The display backlight as the screen shows it: a level below full scale
// darkens the whole screen, above every program, by blacking out rows of
// pixels (up to 6 of every 8 at level 0). The window lets every tap through
// to what lies beneath.
//
// The level is the panel's (platform/BacklightHardware.h), which the
// backlight interfaces set; the shell also waits on the named event
// "BackLightChangeEvent" and then reads the registry level (HKCU
// ControlPanel\Backlight, "Brightness" on battery, "ACBrightness" on mains)
// into the panel.
#pragma once
#include <windows.h>

#include "platform/Handles.h"
#include "platform/RegistryNotify.h"

namespace devshell {

class BacklightScreen {
 public:
  BacklightScreen() = default;
  BacklightScreen(const BacklightScreen&) = delete;
  BacklightScreen& operator=(const BacklightScreen&) = delete;
  ~BacklightScreen();

  static bool RegisterWindowClass(HINSTANCE instance);
  bool Create(HINSTANCE instance);
  HWND window() const { return window_; }
  // Rows of every 8 that the level darkens.
  static int DarkRows(DWORD level, DWORD max);

 private:
  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  static DWORD WINAPI WaitForChanges(void* self);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void ReadRegistryLevel();
  void Show();

  HWND window_ = nullptr;
  int darkRows_ = 0;
  platform::UniqueRegistryNotify levelNotify_;
  platform::UniqueHandle changeEvent_;  // the named event the writers set
  platform::UniqueHandle stop_;         // ends the waiting thread
  platform::UniqueHandle waiter_;
};

}  // namespace devshell
