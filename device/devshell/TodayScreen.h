// The Today screen (class "DesktopExplorerWindow"): fills the screen below
// the system taskbar with the wallpaper named by the Today "Wall" value
// over the theme's background colour, with the date and the owner's lines.
#pragma once
#include <windows.h>

#include "platform/Handles.h"

namespace devshell {

class TodayScreen {
 public:
  static bool RegisterWindowClass(HINSTANCE instance);
  bool Create(HINSTANCE instance);
  HWND window() const { return window_; }
  // Fits the window to the screen below the taskbar (after a rotation).
  void Place();

 private:
  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HDC dc, const RECT& client);
  void LoadWallpaper();

  HWND window_ = nullptr;
  platform::UniqueBitmap wallpaper_;
  platform::UniqueFont font_;
};

}  // namespace devshell
