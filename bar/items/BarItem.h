// orlo: a bar item, one child window of the system taskbar laid over part of
// its surface (the task panel, the battery and the memory gauge). The base
// places the window, paints it through a back buffer over the slice of the
// skin's bar background beneath it, closes an open popup on a tap and
// dispatches the window's messages to the item's operations.
#pragma once
#include <windows.h>
#include "common/WindowNames.h"

#include "platform/Handles.h"

namespace common {
class Skin;
}

namespace orlo {

class BarItem {
 public:
  BarItem() = default;
  BarItem(const BarItem&) = delete;
  BarItem& operator=(const BarItem&) = delete;
  // Detaches the window from the item, destroys it and repaints the
  // system taskbar beneath.
  virtual ~BarItem();

  virtual void AttachSkin(common::Skin* skin);
  // Makes the window, shown, inside the system taskbar at rect (taskbar
  // client coordinates); show is for the items that decide themselves.
  // False when there is no taskbar or no window.
  virtual bool Create(HINSTANCE instance, bool show, const RECT& rect);
  // Back buffer, background slice, content, one BitBlt.
  virtual void Paint(HDC dc, const RECT& client);
  virtual void FillBackground(HDC dc, const RECT& rect);
  virtual void DrawContent(HDC dc, const RECT& rect) = 0;
  virtual LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  virtual void Tap(HWND window, int x, int y) = 0;
  virtual void Command(HWND window, WPARAM wParam, LPARAM lParam);
  virtual void Timer(HWND window, UINT_PTR timerId, LPARAM lParam);
  // Closes an open popup; otherwise a tap where the stylus went down.
  virtual void StylusDown(HWND window, WPARAM wParam, LPARAM lParam);
  virtual void StylusUp(HWND window, WPARAM wParam, LPARAM lParam);
  virtual void StylusMove(HWND window, WPARAM wParam, LPARAM lParam);
  // New rectangle; shown or hidden; repainted without erase.
  virtual void Move(const RECT& rect, bool show);
  // A tap posted to the item when the point (taskbar client coordinates)
  // lies in its rectangle.
  virtual bool TapAt(POINT point);
  // An X in the skin's text colour in the square at the rectangle's right end.
  virtual void DrawCross(HDC dc, const RECT& rect);

  HWND window() const { return window_.get(); }
  const RECT& rect() const { return rect_; }
  common::Skin* skin() const { return skin_; }

 protected:
  RECT rect_{};
  platform::UniqueWindow window_;
  common::Skin* skin_ = nullptr;
};

LRESULT CALLBACK BarItemWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The slice of the taskbar-wide background under a child window: the
// parent's client rectangle in the child's client coordinates.
RECT ParentAreaInChild(HWND child);

}  // namespace orlo
