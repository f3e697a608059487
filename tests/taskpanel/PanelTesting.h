// Test support for the task panel tests: what the screen shows (a grab of
// a rectangle, whether an icon is drawn at a place), a stand-in for the bar
// window that records the messages posted to it, and the hold time.
#pragma once
#include <windows.h>

#include <vector>

#include "support/DeviceHarness.h"

namespace taskpanel_test {

// The screen's pixels in a rectangle of screen coordinates.
class ScreenGrab {
 public:
  explicit ScreenGrab(const RECT& rect);
  COLORREF at(int x, int y) const;  // screen coordinates
  const RECT& rect() const { return rect_; }
  // Pixels of the given colour in a rectangle (screen coordinates).
  int Count(const RECT& area, COLORREF colour) const;

 private:
  RECT rect_;
  std::vector<COLORREF> pixels_;
};

// The share of the icon's opaque pixels that the screen shows at the
// point (the icon's top-left corner, screen coordinates, drawn at its own
// size); 0 for no icon.
double IconShownAt(HICON icon, POINT screen);

// A window of class "Orlo2" in the test process, as the bar's window: it
// notes every message posted to it.
class BarWindowStandIn {
 public:
  BarWindowStandIn();
  ~BarWindowStandIn();
  BarWindowStandIn(const BarWindowStandIn&) = delete;
  BarWindowStandIn& operator=(const BarWindowStandIn&) = delete;
  HWND get() const { return window_; }
  // The private messages (11000 and up) received so far, in order.
  const std::vector<UINT>& received() const { return received_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
  std::vector<UINT> received_;
};

// Stylus messages posted to a window of this thread at a client point and
// handled: a tap (press and release together), and a hold, whose press is
// handled (and held) before the release is posted.
void TapWindow(HWND window, POINT client);
void HoldWindow(HWND window, POINT client);

using testing_device::Drain;
using testing_device::SetHoldTime;

}  // namespace taskpanel_test
