// What a locked device shows: a window over the whole screen, above the
// taskbar and every program, that takes every tap. The device locks when
// its lock key (virtual key 0x85) is pressed, whichever program has the
// keyboard. Two taps unlock it: one anywhere shows the "Unlock" button, a
// second one on that button unlocks; the remote control can unlock it too.
// The state is kept as "Locked" in the device's power values.
#pragma once
#include <windows.h>

namespace devshell {

class LockScreen {
 public:
  static bool RegisterWindowClass(HINSTANCE instance);
  // The window, hidden, and the hook on the lock key.
  bool Create(HINSTANCE instance, HWND control);
  ~LockScreen();
  void Lock();
  void Unlock();
  bool locked() const;

 private:
  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK KeyHook(int code, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  RECT UnlockButton() const;

  HWND window_ = nullptr;
  HHOOK hook_ = nullptr;
  bool offering_ = false;  // the first tap came: the button shows
};

}  // namespace devshell
