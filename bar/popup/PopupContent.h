// orlo: what a drop-down popup shows. The popup window (PopupHost) only
// places, paints the background and routes messages; the content draws and
// handles everything inside. ScrollView is the implementation every popup
// uses; these are its first operations, in the order the popup calls them.
#pragma once

#include <windows.h>

namespace orlo {

class PopupContent {
 public:
  virtual ~PopupContent() = default;

  // WM_CREATE of the popup window: the window and its client rectangle.
  virtual void Attach(HWND window, const RECT& rect) = 0;
  // The popup that showed this content was closed: stop timers, drop
  // whatever belongs to one opening only.
  virtual void OnClosed() = 0;
  // WM_PAINT, into the back buffer, after the background.
  virtual void Paint(HDC dc) = 0;
  // Every message the popup window does not answer itself; a non-zero
  // result becomes the window procedure's result.
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // Asked before the window is created.
  virtual SIZE GetPreferredSize() = 0;
  // WM_KEYDOWN; the result is the window procedure's result.
  virtual LRESULT KeyDown(HWND window, WPARAM wParam, LPARAM lParam) = 0;
};

}  // namespace orlo
