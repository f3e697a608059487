/*
 * Runs the bar at the top of the screen: start flag, title of the foreground window, clock and
 * close button. Messages reach WindowProc, are first offered to the relay for processes that
 * subclassed the bar, and then go to Handle. Taps become areas through HitTest and actions through
 * OnTap; foreground and full-screen messages update pushedBack_ and fullScreen_, from which the
 * bar decides what to skip and whether to hide. The layout is computed from the client area each
 * time, so painting and hit testing agree.
 */
#include "SystemTaskbar.h"

#include <algorithm>

#include "ForegroundWindow.h"
#include "ShellWindowSupport.h"
#include "ShellWindows.h"
#include "StartMenuPopup.h"
#include "ThemeColors.h"
#include "platform/DeviceScreen.h"
#include "platform/DeviceState.h"
#include "platform/FullScreen.h"
#include "platform/Handles.h"
#include "platform/Registry.h"
#include "platform/Sound.h"

namespace devshell {

namespace {

constexpr UINT_PTR kClockTimer = 1;

HBRUSH SolidBrush(COLORREF c) { return CreateSolidBrush(c); }

// The start flag: four small coloured squares, as the platform draws it.
void PaintStartFlag(HDC dc, const RECT& box) {
  // The flag is laid out from the box's height alone. A height of 24 gives size 14, gap 1 and half
  // 6, with the squares starting 5 and 12 pixels into the box.
  const int size = (box.bottom - box.top) * 3 / 5;
  const int gap = std::max(1, size / 10);
  const int half = (size - gap) / 2;
  const int x = box.left + (box.bottom - box.top - size) / 2;
  const int y = box.top + (box.bottom - box.top - size) / 2;
  const COLORREF colors[4] = {RGB(240, 80, 40), RGB(120, 200, 40), RGB(40, 150, 240), RGB(250, 200, 20)};
  for (int i = 0; i < 4; ++i) {
    RECT r{x + (i % 2) * (half + gap), y + (i / 2) * (half + gap), 0, 0};
    r.right = r.left + half;
    r.bottom = r.top + half;
    platform::UniqueBrush brush(SolidBrush(colors[i]));
    FillRect(dc, &r, brush.get());
  }
}

std::wstring ClockText() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t text[16];
  // The hour is not padded, the minute is: five past nine reads "9:05".
  wsprintfW(text, L"%d:%02d", now.wHour, now.wMinute);
  return text;
}

}  // namespace

bool SystemTaskbar::RegisterWindowClass(HINSTANCE instance) {
  // A change of size repaints the whole bar, since the clock and the button are placed from the
  // right edge.
  return RegisterShellClass(instance, kTaskbarClass, WindowProc, CS_HREDRAW | CS_VREDRAW);
}

bool SystemTaskbar::Create(HINSTANCE instance) {
  SIZE screen = platform::ScreenSize();
  window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kTaskbarClass, L"",
                            WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, screen.cx,
                            platform::SystemTaskbarHeight(), nullptr, nullptr, instance, this);
  if (!window_) return false;
  SetTimer(window_, kClockTimer, 1000, nullptr);
  return true;
}

// The layout chain starts here: the clock is placed from this square and the title takes what is
// left. In a 240 x 24 bar the button spans x 216 to 240, the clock 168 to 216 and the title 0 to
// 168.
RECT SystemTaskbar::CloseButtonRect() const {
  RECT client;
  GetClientRect(window_, &client);
  return {client.right - client.bottom, 0, client.right, client.bottom};
}

RECT SystemTaskbar::ClockRect() const {
  RECT close = CloseButtonRect();
  int width = (close.bottom - close.top) * 2;
  return {close.left - width, 0, close.left, close.bottom};
}

RECT SystemTaskbar::TitleRect() const {
  RECT clock = ClockRect();
  return {0, 0, clock.left, clock.bottom};
}

// PtInRect leaves out the right and bottom edges, so a point on a shared border belongs to one
// area only: x = 216 in the example above is Close, not Clock.
SystemTaskbar::Area SystemTaskbar::HitTest(POINT p) const {
  RECT close = CloseButtonRect(), clock = ClockRect(), title = TitleRect();
  if (PtInRect(&close, p)) return Area::Close;
  if (PtInRect(&clock, p)) return Area::Clock;
  if (PtInRect(&title, p)) return Area::Title;
  return Area::None;
}

// A tap on the clock has no action and only repaints. The bar is never activated by a tap, so the
// foreground window is still the program the user was in.
void SystemTaskbar::OnTap(Area area) {
  if (area == Area::Close) {
    HWND foreground = UserForegroundWindow();
    if (HasOkButton(foreground)) {
      SendOk(foreground);
    } else if (foreground) {
      PushToBack(foreground, pushedBack_);
      // Added after the call, so that the next tap on "X" passes over this window even if its
      // queued move is still pending.
      pushedBack_.push_back(foreground);
    }
  } else if (area == Area::Title) {
    // The menu's modal loop runs later, on its own: a tap may have reached
    // us from a process that subclassed the taskbar, which waits for the
    // tap's handling to end.
    PostMessageW(window_, kMsgShowStartMenu, 0, 0);
  }
  InvalidateRect(window_, nullptr, TRUE);
}

// The latest window to ask for hiding replaces an earlier one. A request to show counts only from
// the window that holds the place, so another program cannot bring the bar back over it. If both
// bits are set, hiding wins.
void SystemTaskbar::OnFullScreen(HWND window, DWORD state) {
  if (state & platform::kFullScreenHideTaskbar) fullScreen_ = window;
  else if ((state & platform::kFullScreenShowTaskbar) && window == fullScreen_) fullScreen_ = nullptr;
  FollowFullScreen();
}

// Brings the bar's visibility in line with fullScreen_. It hides only while that window exists, is
// visible and is in the foreground; switching to another program shows the bar but keeps
// fullScreen_, so returning hides it again.
void SystemTaskbar::FollowFullScreen() {
  if (fullScreen_ && !IsWindow(fullScreen_)) fullScreen_ = nullptr;
  const bool hide = fullScreen_ && IsWindowVisible(fullScreen_) && UserForegroundWindow() == fullScreen_;
  // Both sides say "hidden", so equal means there is nothing to change. This spares a SetWindowPos
  // on each clock tick.
  if (hide == !IsWindowVisible(window_)) return;
  // Shown again, it lies on top of the other windows, the full-screen one
  // included, as before.
  SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | (hide ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
}

// Used for both painting and WM_GETTEXT, so the text read from outside matches the rule used for
// the screen. With no user window or with Today in front it is "Start".
std::wstring SystemTaskbar::ShownTitle() const {
  HWND foreground = UserForegroundWindow();
  if (!foreground || foreground == FindWindowW(kTodayClass, nullptr)) return L"Start";
  return WindowTitle(foreground);
}

// The font is kept in font_ and rebuilt only when the bar's height changes; callers must not
// delete it. A bar 24 high gives 24 * 11 / 20 = 13, passed as a negative number to mean character
// height, not cell height.
HFONT SystemTaskbar::TitleFont() {
  RECT client;
  GetClientRect(window_, &client);
  int height = client.bottom * 11 / 20;
  if (!font_ || height != fontHeight_) {
    fontHeight_ = height;
    font_.reset(CreateFontW(-height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                        ANTIALIASED_QUALITY, 0, L"Tahoma"));
  }
  return font_.get();
}

// Relies on the font, text colour and transparent background that Paint has already set on the DC.
// A box 24 high gives an inset of 4 and a 16 x 16 frame.
void SystemTaskbar::PaintCloseButton(HDC dc, const RECT& box, bool okButton) {
  RECT inner = box;
  int inset = (box.bottom - box.top) / 6;
  InflateRect(&inner, -inset, -inset);
  platform::UniquePen pen(CreatePen(PS_SOLID, 1, ThemeColor(kColorTaskbarText)));
  platform::SelectScope selectPen(dc, pen.get());
  platform::SelectScope selectBrush(dc, GetStockObject(NULL_BRUSH));
  RoundRect(dc, inner.left, inner.top, inner.right, inner.bottom, inset * 2, inset * 2);
  DrawTextW(dc, okButton ? L"ok" : L"X", -1, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void SystemTaskbar::Paint(HDC dc, const RECT& client) {
  PaintTaskbarBackground(dc, client);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ThemeColor(kColorTaskbarText));
  platform::SelectScope selectFont(dc, TitleFont());

  RECT title = TitleRect();
  RECT flag{title.left, title.top, title.left + client.bottom, title.bottom};
  PaintStartFlag(dc, flag);
  HWND foreground = UserForegroundWindow();
  std::wstring text = ShownTitle();
  RECT textBox{flag.right + 2, title.top, title.right, title.bottom};
  // DT_NOPREFIX keeps an "&" in a window title visible instead of turning it into an underline.
  DrawTextW(dc, text.c_str(), -1, &textBox, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);

  RECT clock = ClockRect();
  DrawTextW(dc, ClockText().c_str(), -1, &clock, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  PaintCloseButton(dc, CloseButtonRect(), HasOkButton(foreground));
}

LRESULT CALLBACK SystemTaskbar::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = BindWindowObject<SystemTaskbar>(window, message, lParam);
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  // Set here because Handle uses window_ during creation, before CreateWindowExW has returned.
  self->window_ = window;
  // A process that subclassed the taskbar sees the message first.
  LRESULT result = 0;
  // The relay receives the bar's own handling as a callback. When Intercept returns true, its
  // result is final and Handle must not run a second time here.
  auto own = [self](UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); };
  if (self->relay_.Intercept(window, message, wParam, lParam, own, &result)) return result;
  return self->Handle(message, wParam, lParam);
}

LRESULT SystemTaskbar::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      PaintBuffered(window_, [this](HDC dc, const RECT& client) { Paint(dc, client); });
      return 0;
    case WM_ERASEBKGND:
      return 1;
    // Asked for its text, the taskbar answers with the title it shows, so the
    // device's remote control and tests can read what the user sees.
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(ShownTitle().size());
    case WM_GETTEXT: {
      // wParam is the buffer size in characters, including the terminator; 0 would wrap around in
      // wParam - 1 below. For "Start" and a size of 4, "Sta" is copied and 3 returned.
      if (wParam == 0 || !lParam) return 0;
      std::wstring title = ShownTitle();
      size_t n = std::min<size_t>(title.size(), wParam - 1);
      wmemcpy(reinterpret_cast<wchar_t*>(lParam), title.c_str(), n);
      reinterpret_cast<wchar_t*>(lParam)[n] = L'\0';
      return static_cast<LRESULT>(n);
    }
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
      // The casts to short keep negative coordinates negative.
      pressed_ = HitTest({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 0;
    case WM_LBUTTONUP: {
      // A tap is a press and a release in the same area; a release whose
      // press was replaced or never came does nothing.
      Area area = HitTest({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      Area pressed = pressed_;
      pressed_ = Area::None;
      if (pressed != Area::None && pressed == area) OnTap(area);
      return 0;
    }
    case WM_CANCELMODE:
      // Forgets a half-finished tap, so that a later release does not trigger it.
      pressed_ = Area::None;
      return 0;
    case WM_TIMER:
      if (wParam == kClockTimer) {
        // A full-screen program that ended without a new window coming
        // forward gives the taskbar back here.
        if (fullScreen_) FollowFullScreen();
        RECT clock = ClockRect();
        InvalidateRect(window_, &clock, FALSE);
      }
      return 0;
    case kMsgShowStartMenu: {
      // The bar's lower left corner, in screen coordinates as the menu call expects. ShowStartMenu
      // returns only after the menu has closed.
      POINT below{0, CloseButtonRect().bottom};
      ClientToScreen(window_, &below);
      ShowStartMenu(window_, below);
      return 0;
    }
    case kMsgForegroundChanged: {
      // A window that comes forward again is no longer pushed back; closed
      // ones are forgotten.
      HWND foreground = reinterpret_cast<HWND>(wParam);
      pushedBack_.erase(std::remove_if(pushedBack_.begin(), pushedBack_.end(),
                                       [&](HWND w) { return w == foreground || !IsWindow(w); }),
                        pushedBack_.end());
      // Which window is in front is part of the rule for hiding, so it is checked again on each
      // change.
      FollowFullScreen();
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    }
    case platform::state::kMsgFullScreen:
      OnFullScreen(reinterpret_cast<HWND>(wParam), static_cast<DWORD>(lParam));
      return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      // The theme may have changed: every shell window paints from the table.
      ReloadThemeColors();
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);  // the shell lives as long as its taskbar
      return 0;
    case platform::sound::kTaskbarSoundMessage: {
      // The shell's sound mode: normal, silent or vibrate by wParam.
      DWORD mode = 0;
      // The mode is written only when the helper recognises wParam; otherwise the stored value
      // stays.
      if (platform::sound::ModeForSoundMessage(wParam, mode))
        platform::RegWriteDword(HKEY_CURRENT_USER, platform::sound::kShellOverridesKey, platform::sound::kModeValue,
                                mode);
      return 0;
    }
    case WM_DISPLAYCHANGE: {
      SIZE screen = platform::ScreenSize();
      // Width and height are both read again, as either may differ on the new display.
      SetWindowPos(window_, HWND_TOPMOST, 0, 0, screen.cx, platform::SystemTaskbarHeight(), SWP_NOACTIVATE);
      return 0;
    }
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace devshell
