// orlo: the gesture grid, the full-screen topmost window (class "tanspBrev")
// shown while the stylus drags down from the task panel. It lays the nine
// gesture cells out in three columns and one to three rows below a header
// band, over a picture of the screen taken when it opened; it selects the
// cell under the stylus with a short vibration, shows a progress bar while
// a cell with an action is held and "Change" once it was held for 1.5 s, and
// goes away when the stylus is lifted (the task panel closes it) or another
// window is activated.
//
// Invisible mode (the map hides icons): no picture, no window on the screen
// (a hidden 0 by 0 window takes the timer and the deactivation), nothing is
// drawn; the selection and hold work as before, on screen coordinates.
//
// Vibration: the LED driver's entry named by the vibrationMode setting
// (read each time the grid opens; -1: none) is switched on for 100 ms when
// the selection changes, and on every 20 ms tick while a cell is held past
// the threshold. The pulse sleeps the bar's thread.
#pragma once
#include <windows.h>

#include <memory>

#include "common/image/BitmapCanvas.h"
#include "common/settings/GestureCells.h"
#include "platform/Handles.h"

namespace common {
class CellPainter;
}

namespace orlo {

class GestureActions;

inline constexpr UINT_PTR kGestureGridTimer = 1000;
inline constexpr UINT kGestureGridTickMs = 20;
inline constexpr DWORD kGestureHoldMs = 1500;
// A selected cell shows its progress bar after this long.
inline constexpr DWORD kGestureProgressDelayMs = 400;
inline constexpr DWORD kGestureVibrationMs = 100;
inline constexpr wchar_t kGestureChangeText[] = L"Change";

// Where the grid puts its cells on a screen of the size.
struct GestureLayout {
  int header = 0;
  int cellWidth = 0;
  int cellHeight = 0;
};
// The header is the caption height on a screen wider than high, else a
// tenth of the height; three equal columns and rows of the rest.
GestureLayout LayOutGestures(SIZE screen, bool landscape, int rows);
// The rectangle of cell index (0..8) in the layout: all nine, row by row;
// those beyond the rows shown lie below the screen.
RECT GestureCellRect(const GestureLayout& layout, int index);

class GestureGrid {
 public:
  GestureGrid() = default;
  GestureGrid(const GestureGrid&) = delete;
  GestureGrid& operator=(const GestureGrid&) = delete;
  // Closes the window and unregisters the window class.
  ~GestureGrid();

  // Opens the grid over the map's cells (their rectangles are written
  // here) and starts the timer; nothing without a map. The painter draws
  // the cell frames (none: no frames).
  void Open(HINSTANCE instance, common::CellPainter* painter, common::GestureMap* map, GestureActions* actions,
            int rows, bool invisible);
  // The stylus at a screen point: selects the cell under it. False when
  // the point lies outside the rows (the header band, below the screen or
  // a cell beyond the rows shown deselects).
  bool Track(int x, int y);
  // Stops the timer, drops the picture and destroys the window; selected
  // and held keep their values.
  void Close();
  // The cell size contact photos are made for.
  static SIZE CellSize(int rows);

  bool IsOpen() const { return static_cast<bool>(window_); }
  HWND Window() const { return window_.get(); }
  int Selected() const { return selected_; }
  bool Held() const { return held_; }
  const GestureLayout& Layout() const { return layout_; }
  int VibrationDevice() const { return vibrationDevice_; }

  // Every 20 ms: the hold time, the progress bar, "Change".
  void Tick();
  // Draws the picture of the screen and the cells into dc (client
  // coordinates), clipped as dc is.
  void Paint(HDC dc);

 private:
  static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool RegisterClassOnce();
  void TakeSnapshot();
  void PaintWindow();
  void DrawCell(HDC dc, int index);
  void DrawProgress(HDC dc, int index) const;
  void Vibrate() const;
  void Invalidate(int index) const;
  RECT LabelStrip(int index) const;
  DWORD SinceSelection() const { return GetTickCount() - selectionTime_; }

  std::unique_ptr<common::BitmapCanvas> snapshot_;
  std::unique_ptr<common::BitmapCanvas> backBuffer_;  // kept while the window is open
  RECT rect_{};
  platform::UniqueWindow window_;
  GestureLayout layout_;
  int selected_ = -1;
  common::CellPainter* painter_ = nullptr;
  common::GestureMap* map_ = nullptr;
  GestureActions* actions_ = nullptr;
  UINT_PTR timer_ = 0;
  DWORD selectionTime_ = 0;
  bool held_ = false;
  POINT lastPoint_{};
  int rows_ = 3;
  bool invisible_ = false;
  int vibrationDevice_ = -1;
  HINSTANCE instance_ = nullptr;
};

}  // namespace orlo
