// The system taskbar of the simulated device (class "HHTaskBar"): a strip
// across the top of the screen with the start flag and the foreground
// window's title, a clock and the close button square at its right end.
// Hidden while a program that asked for full screen is in front.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "TaskbarRelay.h"
#include "platform/Handles.h"

namespace devshell {

class SystemTaskbar {
 public:
  static bool RegisterWindowClass(HINSTANCE instance);
  bool Create(HINSTANCE instance);
  HWND window() const { return window_; }

  // Areas of the client rectangle.
  RECT CloseButtonRect() const;
  RECT ClockRect() const;
  RECT TitleRect() const;
  // "Start" over the Today screen, else the foreground window's title.
  std::wstring ShownTitle() const;

 private:
  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  enum class Area { None, Title, Clock, Close };
  Area HitTest(POINT point) const;
  void OnTap(Area area);
  void Paint(HDC dc, const RECT& client);
  void PaintCloseButton(HDC dc, const RECT& box, bool okButton);
  HFONT TitleFont();
  // The full-screen call of a program: remembers or forgets its window.
  void OnFullScreen(HWND window, DWORD state);
  // Hidden while the program that asked for full screen is in front.
  void FollowFullScreen();

  HWND window_ = nullptr;
  Area pressed_ = Area::None;
  // Windows the close button pushed back, oldest first.
  std::vector<HWND> pushedBack_;
  // The window that asked for the taskbar to be hidden, if any.
  HWND fullScreen_ = nullptr;
  platform::UniqueFont font_;
  TaskbarRelay relay_;
  int fontHeight_ = 0;
};

}  // namespace devshell
