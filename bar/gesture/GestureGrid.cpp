/*
 * Shows the gesture cells over a picture of the screen and follows the pointer to select one. Open
 * takes the snapshot, creates the window, writes each cell's rectangle into the shared map and
 * starts a timer. Track then moves the selection, while Tick measures how long it has rested and
 * turns it into a hold. Painting runs from PaintWindow through Paint to DrawCell, composed in a
 * back buffer. An invisible grid does the same tracking and timing without the snapshot or any
 * drawing. Close ends the timer and frees the window and bitmaps.
 */
#include "bar/gesture/GestureGrid.h"

#include <algorithm>

#include "bar/core/GuardedProc.h"
#include "bar/gesture/GestureActions.h"
#include "bar/panel/Cell.h"
#include "common/WindowNames.h"
#include "common/appearance/CellPainter.h"
#include "common/appearance/ShadowText.h"
#include "common/image/ImageLoader.h"
#include "common/settings/Settings.h"
#include "platform/FirstPicture.h"
#include "platform/NotificationLed.h"

namespace orlo {

namespace {

// The window class is registered once for the process.
bool g_classRegistered = false;

// The cells are over the full screen; the window is topmost and no task.
constexpr DWORD kGridExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;

// The label strip starts this far below a cell's top.
constexpr int kLabelTop = 5;
// The progress bar lies this much inside the label strip.
constexpr int kProgressInsetX = 15;
constexpr int kProgressInsetY = 4;
// The full bar stands for this much more hold time.
constexpr DWORD kProgressSpanMs = kGestureHoldMs - kGestureProgressDelayMs;

// A square screen counts as portrait.
bool Landscape() { return GetSystemMetrics(SM_CYSCREEN) < GetSystemMetrics(SM_CXSCREEN); }

void FillStock(HDC dc, const RECT& rect, int stockBrush) {
  FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(stockBrush)));
}

}  // namespace

// A portrait screen of 240 by 320 with three rows gets a header of 32 and cells of 80 by (320 -
// 32) / 3 = 96. The divisions drop remainders, so a few pixels at the right and bottom may belong
// to no shown cell.
GestureLayout LayOutGestures(SIZE screen, bool landscape, int rows) {
  GestureLayout layout;
  layout.header = landscape ? GetSystemMetrics(SM_CYCAPTION) : static_cast<int>(screen.cy * 0.1);
  layout.cellWidth = screen.cx / 3;
  layout.cellHeight = (screen.cy - layout.header) / std::clamp(rows, 1, 3);
  return layout;
}

// With cells of 80 by 96 under a header of 32, index 5 is column 2, row 1: left 160, top 128,
// right 240, bottom 224.
RECT GestureCellRect(const GestureLayout& layout, int index) {
  const int left = (index % 3) * layout.cellWidth;
  const int top = layout.header + (index / 3) * layout.cellHeight;
  return {left, top, left + layout.cellWidth, top + layout.cellHeight};
}

SIZE GestureGrid::CellSize(int rows) {
  RECT desktop{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  const SIZE screen{desktop.right - desktop.left, desktop.bottom - desktop.top};
  const GestureLayout layout = LayOutGestures(screen, Landscape(), rows);
  return {screen.cx / 3, (screen.cy - GetSystemMetrics(SM_CYCAPTION) - layout.header) / std::clamp(rows, 1, 3)};
}

GestureGrid::~GestureGrid() {
  // The window has to go first, as Windows refuses to unregister a class that still has windows.
  // When it refuses, the flag stays set.
  Close();
  if (g_classRegistered && UnregisterClassW(kGestureGridClass, instance_)) g_classRegistered = false;
}

bool GestureGrid::RegisterClassOnce() {
  if (g_classRegistered) return true;
  WNDCLASSW wc{};
  wc.lpfnWndProc = GuardedProc<&GestureGrid::WindowProc>;
  wc.hInstance = instance_;
  wc.lpszClassName = kGestureGridClass;
  // A class that already exists under this name counts as registered.
  g_classRegistered = RegisterClassW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  return g_classRegistered;
}

void GestureGrid::TakeSnapshot() {
  const int width = rect_.right - rect_.left, height = rect_.bottom - rect_.top;
  HWND desktop = GetDesktopWindow();
  HDC screen = GetWindowDC(desktop);
  // Without a snapshot, Paint draws nothing, but the window still opens and tracks.
  if (!screen) return;
  snapshot_ = common::BitmapCanvas::CompatibleWith(screen, width, height);
  if (snapshot_) BitBlt(snapshot_->dc(), 0, 0, width, height, screen, 0, 0, SRCCOPY);
  ReleaseDC(desktop, screen);
}

void GestureGrid::Open(HINSTANCE instance, common::CellPainter* painter, common::GestureMap* map,
                       GestureActions* actions, int rows, bool invisible) {
  // Tested before Close, so a call without a map leaves an open grid as it is.
  if (!map) return;
  Close();
  rows_ = std::clamp(rows, 1, 3);
  invisible_ = invisible;
  instance_ = instance;
  map_ = map;
  actions_ = actions;
  painter_ = painter;
  held_ = false;
  vibrationDevice_ = common::GetSettings().vibrationMode;

  GetWindowRect(GetDesktopWindow(), &rect_);
  const int width = rect_.right - rect_.left, height = rect_.bottom - rect_.top;
  selected_ = -1;
  if (!RegisterClassOnce()) return;
  // Has to come before the window is shown, or the grid would be in its own background picture.
  if (!invisible_) TakeSnapshot();
  // Invisible, the window is never shown: it only takes the timer.
  window_.reset(CreateWindowExW(invisible_ ? 0 : kGridExStyle, kGestureGridClass, nullptr, WS_POPUP, rect_.left,
                                rect_.top, invisible_ ? 0 : width, invisible_ ? 0 : height, nullptr, nullptr,
                                instance_, this));
  // Up to here rect_ was in screen coordinates, as window creation needs; from now on it starts at
  // zero, so right and bottom serve as width and height in Paint, PaintWindow and Track.
  rect_ = {0, 0, width, height};
  layout_ = LayOutGestures({width, height}, Landscape(), rows_);
  // Done before the window is tested, so Track can still find cells against the desktop when
  // creation failed.
  for (int i = 0; i < common::kGestureCellCount; ++i) map_->cells[i].rect = GestureCellRect(layout_, i);
  if (!window_) {
    snapshot_.reset();
    return;
  }
  if (!invisible_) platform::ShowNewWindow(window_.get());
  timer_ = SetTimer(window_.get(), kGestureGridTimer, kGestureGridTickMs, nullptr);
  // Taken last, so the time spent opening does not count towards a hold.
  selectionTime_ = GetTickCount();
}

// Can be called on a grid that is already closed. The selection, the held state and the map
// pointer are left as they were until the next Open.
void GestureGrid::Close() {
  if (timer_ && window_) KillTimer(window_.get(), timer_);
  timer_ = 0;
  snapshot_.reset();
  backBuffer_.reset();
  if (window_) {
    // Destroying the active window deactivates it: that must not come back here.
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
    window_.reset();
  }
}

// Takes screen coordinates. The result says whether the point is in the grid's area below the
// header, not whether a cell was hit: a pixel left over at the right edge gives true with no
// selection.
bool GestureGrid::Track(int x, int y) {
  lastPoint_ = {x, y};
  POINT point{x, y};
  ScreenToClient(invisible_ || !window_ ? GetDesktopWindow() : window_.get(), &point);
  int hit = -1;
  if (point.y > layout_.header && point.y < rect_.bottom) {
    for (int i = 0; i < common::kGestureCellCount && hit < 0; ++i)
      if (PtInRect(&map_->cells[i].rect, point)) hit = i;
  }
  // A cell beyond the rows shown is not there.
  const bool inRows = point.y > layout_.header && point.y < rect_.bottom && hit < rows_ * 3;
  if (!inRows) hit = -1;
  if (hit != selected_) {
    // Vibrate sleeps, so the time is taken after it and the hold is measured from the end of the
    // pulse.
    if (hit >= 0) Vibrate();
    selectionTime_ = GetTickCount();
    const int old = selected_;
    selected_ = hit;
    // A hold belongs to one cell; moving to another or off the grid starts over.
    held_ = false;
    Invalidate(old);
    Invalidate(hit);
  }
  return inRows;
}

void GestureGrid::Tick() {
  if (selected_ < 0) selectionTime_ = GetTickCount();  // a hold starts on a cell only
  if (SinceSelection() > kGestureHoldMs) {
    held_ = true;
    Vibrate();
    if (!invisible_ && window_) InvalidateRect(window_.get(), nullptr, FALSE);
  } else if (SinceSelection() > kGestureProgressDelayMs && !invisible_ && window_ && selected_ >= 0) {
    // While the progress bar grows, just the strip it lies in is repainted, not the whole screen
    // on each tick.
    const RECT strip = LabelStrip(selected_);
    InvalidateRect(window_.get(), &strip, FALSE);
  }
}

// Switches the device on, blocks the calling thread for the length of the pulse and switches it
// off. A negative device number means no vibration.
void GestureGrid::Vibrate() const {
  if (vibrationDevice_ < 0) return;
  platform::LedSettingsInfo led;
  led.LedNum = static_cast<UINT>(vibrationDevice_);
  led.OffOnBlink = platform::kLedOn;
  platform::SetLedDevice(platform::kLedSettingsInfoId, &led);
  Sleep(kGestureVibrationMs);
  led.OffOnBlink = platform::kLedOff;
  platform::SetLedDevice(platform::kLedSettingsInfoId, &led);
}

void GestureGrid::Invalidate(int index) const {
  if (invisible_ || !window_ || index < 0) return;
  InvalidateRect(window_.get(), &map_->cells[index].rect, FALSE);
}

RECT GestureGrid::LabelStrip(int index) const {
  common::BarTextFont();  // the height is known once the font is built
  const RECT& cell = map_->cells[index].rect;
  const int top = cell.top + kLabelTop;
  // A cell top of 128 and a text height of 16 give a strip from 133 to 151.
  return {cell.left, top, cell.right, top + common::BarTextHeight() + 2};
}

void GestureGrid::Paint(HDC dc) {
  if (invisible_ || !snapshot_ || !map_) return;
  // Copying the snapshot first wipes the previous selection and label; the clip region of the DC
  // limits the work to the area being repainted.
  BitBlt(dc, 0, 0, rect_.right, rect_.bottom, snapshot_->dc(), 0, 0, SRCCOPY);
  // With two rows this is 6: the map still holds the other cells, but they are not drawn.
  const int shown = std::min(common::kGestureCellCount, rows_ * 3);
  for (int i = 0; i < shown; ++i)
    if (painter_ && RectVisible(dc, &map_->cells[i].rect)) DrawCell(dc, i);
}

void GestureGrid::DrawCell(HDC dc, int index) {
  const RECT& rect = map_->cells[index].rect;
  const bool selected = index == selected_;
  // The selected background has to lie under the cell, and the label or progress bar below is
  // drawn last, over it.
  if (selected) painter_->DrawBackground(dc, rect, true);
  // May make the cell here, image decoding included, so the first paint after a changed action can
  // take longer.
  Cell* cell = actions_ ? actions_->CellOf(*map_, index) : nullptr;
  if (!cell) {
    painter_->DrawEmpty(dc, rect, selected);
    return;
  }
  cell->Draw(dc, rect);
  if (!selected) return;
  if (held_) common::DrawShadowText(dc, LabelStrip(index), kGestureChangeText, true);
  else if (SinceSelection() > kGestureProgressDelayMs) DrawProgress(dc, index);
}

// Must be called only once the progress delay has passed: the subtraction is unsigned and would
// wrap to a huge value before that.
void GestureGrid::DrawProgress(HDC dc, int index) const {
  RECT bar = LabelStrip(index);
  InflateRect(&bar, -kProgressInsetX, -kProgressInsetY);
  // A small text height leaves no room: a strip of 8 pixels or less is used up by the two vertical
  // insets.
  if (bar.right <= bar.left || bar.bottom <= bar.top) return;
  FillStock(dc, bar, BLACK_BRUSH);
  InflateRect(&bar, -1, -1);
  // Capped at the span, since a paint can come after the hold time but before the tick that sets
  // held_. For example, 250 of a span of 1000 fills 10 of 40 pixels.
  const DWORD shown = std::min<DWORD>(SinceSelection() - kGestureProgressDelayMs, kProgressSpanMs);
  bar.right = bar.left + static_cast<int>((bar.right - bar.left) * static_cast<double>(shown) / kProgressSpanMs);
  if (bar.right > bar.left && bar.bottom > bar.top) FillStock(dc, bar, WHITE_BRUSH);
}

void GestureGrid::PaintWindow() {
  platform::PaintScope paint(window_.get());
  if (!paint.dc()) return;
  const int width = rect_.right, height = rect_.bottom;
  // Made at the first paint and kept until Close, so later paints reuse it.
  if (!backBuffer_) backBuffer_ = common::BitmapCanvas::CompatibleWith(paint.dc(), width, height);
  if (!backBuffer_) {
    // Without a back buffer the grid is drawn straight to the window.
    Paint(paint.dc());
    return;
  }
  const RECT& area = paint.area();
  HDC back = backBuffer_->dc();
  // The back buffer's DC outlives this paint. Without the save and restore, each clip would be cut
  // further by the next one and later areas would stay undrawn.
  SaveDC(back);
  IntersectClipRect(back, area.left, area.top, area.right, area.bottom);
  Paint(back);
  RestoreDC(back, -1);
  BitBlt(paint.dc(), area.left, area.top, area.right - area.left, area.bottom - area.top, back, area.left, area.top,
         SRCCOPY);
}

LRESULT GestureGrid::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    // Links the window to its grid. Messages that arrive before WM_CREATE, or after Close has
    // cleared the link, find null below and get the default handling.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return 0;
  }
  auto* grid = reinterpret_cast<GestureGrid*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (grid) return grid->Message(window, message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT GestureGrid::Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      // Activating another window ends the grid. Close destroys this window while its message is
      // still being handled, so nothing after it may use the window.
      if (LOWORD(wParam) == WA_INACTIVE) Close();
      return 0;
    case WM_PAINT:
      PaintWindow();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers everything
    case WM_TIMER:
      if (wParam == kGestureGridTimer) Tick();
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace orlo
