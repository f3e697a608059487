/*
 * Paints a window that fills the screen below the system taskbar: background colour, wallpaper,
 * then a band with the date and the word "Today". Create loads the wallpaper, makes the window and
 * starts a timer; after that, messages drive everything through WindowProc and Handle. Timer
 * ticks, setting changes and display changes only invalidate the window, and the drawing happens
 * later in WM_PAINT from the bitmap and font kept in the object.
 */
#include "TodayScreen.h"

#include <string>

#include "ShellWindowSupport.h"
#include "ShellWindows.h"
#include "ThemeColors.h"
#include "platform/DeviceState.h"
#include "platform/DeviceScreen.h"
#include "platform/ImageFile.h"
#include "platform/Registry.h"

namespace devshell {

namespace {

constexpr UINT_PTR kDateTimer = 1;

// Draws the image scaled to cover the box, cropping what overhangs.
void DrawCover(HDC dc, HBITMAP image, const RECT& box) {
  BITMAP info{};
  if (!GetObjectW(image, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return;
  const int bw = box.right - box.left, bh = box.bottom - box.top;
  // Tries the full image width first, then the full height if that would need more rows than the
  // image has. A 400x300 image in a 240x300 box would need 500 rows, so sh becomes 300 and sw 240,
  // and 80 columns are cropped from each side.
  int sw = info.bmWidth, sh = MulDiv(info.bmWidth, bh, bw);
  if (sh > info.bmHeight) {
    sh = info.bmHeight;
    sw = MulDiv(info.bmHeight, bw, bh);
  }
  platform::UniqueMemoryDc source(CreateCompatibleDC(dc));
  platform::SelectScope select(source.get(), image);
  SetStretchBltMode(dc, HALFTONE);
  StretchBlt(dc, box.left, box.top, bw, bh, source.get(), (info.bmWidth - sw) / 2,
             (info.bmHeight - sh) / 2, sw, sh, SRCCOPY);
}

std::wstring DateLine() {
  wchar_t text[64] = {};
  // If formatting fails, the zeroed buffer yields an empty line.
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr, text, 64);
  return text;
}

}  // namespace

bool TodayScreen::RegisterWindowClass(HINSTANCE instance) {
  return RegisterShellClass(instance, kTodayClass, WindowProc);
}

bool TodayScreen::Create(HINSTANCE instance) {
  // Loaded before the window exists, because it is created visible and its first paint already
  // uses the bitmap.
  LoadWallpaper();
  SIZE screen = platform::ScreenSize();
  int top = platform::SystemTaskbarHeight();
  window_ = CreateWindowExW(0, kTodayClass, kTodayTitle, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, top,
                            screen.cx, screen.cy - top, nullptr, nullptr, instance, this);
  if (!window_) return false;
  // Each tick repaints, so a new date appears within about a minute of midnight.
  SetTimer(window_, kDateTimer, 60000, nullptr);
  return true;
}

void TodayScreen::Place() {
  SIZE screen = platform::ScreenSize();
  int top = platform::SystemTaskbarHeight();
  // Resizes without raising the window over running programs or taking the focus from them.
  SetWindowPos(window_, nullptr, 0, top, screen.cx, screen.cy - top, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(window_, nullptr, FALSE);
}

void TodayScreen::LoadWallpaper() {
  auto wall = platform::RegReadString(HKEY_CURRENT_USER, platform::state::kToday, platform::state::kTodayWall, MAX_PATH);
  // A missing or empty value clears the old wallpaper, leaving the plain background.
  wallpaper_ = wall && !wall->empty() ? platform::LoadImageFile(*wall) : platform::UniqueBitmap();
}

void TodayScreen::Paint(HDC dc, const RECT& client) {
  COLORREF background = ThemeColor(kColorTodayBackground);
  platform::UniqueBrush brush(CreateSolidBrush(background));
  FillRect(dc, &client, brush.get());
  if (wallpaper_) DrawCover(dc, wallpaper_.get(), client);

  // The date and the owner line on a band of the taskbar colour.
  int line = platform::ScaleForDpi(18);
  // Two text lines plus half a line of margin: with line at 18 the band is 45 high and the rows
  // span 4-22 and 22-40.
  RECT band{0, 0, client.right, line * 2 + line / 2};
  FillGradient(dc, band, ThemeColor(kColorTaskbarLight), ThemeColor(kColorTaskbarDark));
  if (!font_) {
    font_.reset(CreateFontW(-platform::ScaleForDpi(11), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, L"Tahoma"));
  }
  platform::SelectScope select(dc, font_.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ThemeColor(kColorTaskbarText));
  int pad = platform::ScaleForDpi(6);
  RECT first{pad, line / 4, client.right - pad, line / 4 + line};
  DrawTextW(dc, DateLine().c_str(), -1, &first, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  RECT second{pad, first.bottom, client.right - pad, first.bottom + line};
  DrawTextW(dc, L"Today", -1, &second, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

LRESULT CALLBACK TodayScreen::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = BindWindowObject<TodayScreen>(window, message, lParam);
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  // Messages arrive before CreateWindowExW returns, and Handle already needs the window handle
  // then.
  self->window_ = window;
  return self->Handle(message, wParam, lParam);
}

LRESULT TodayScreen::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      PaintBuffered(window_, [this](HDC dc, const RECT& client) { Paint(dc, client); });
      return 0;
    case WM_ERASEBKGND:
      // Claims the erase as done, since Paint fills the whole client area itself; erasing first
      // could flicker.
      return 1;
    case WM_TIMER:
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_SETTINGCHANGE:
      // The wallpaper may have changed.
      LoadWallpaper();
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_DISPLAYCHANGE:
      Place();
      return 0;
    case WM_CLOSE:
      return 0;  // the Today screen is never closed by a user action
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace devshell
