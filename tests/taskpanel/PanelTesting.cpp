// Test support for the task panel tests (see PanelTesting.h).
#include "PanelTesting.h"

#include "common/BarMessages.h"
#include "platform/DeviceState.h"
#include "platform/Handles.h"
#include "platform/Registry.h"
#include "platform/TapAndHold.h"
#include "support/DeviceHarness.h"

namespace taskpanel_test {

namespace {

// Top-down 32-bit pixels of a DIB section, read back as COLORREF.
std::vector<COLORREF> ReadPixels(HDC source, int x, int y, int width, int height) {
  platform::WindowDc screen(nullptr);
  platform::UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
  BITMAPINFO info{};
  // The negative height makes the rows run from the top down, so pixel (x, y) is at index y *
  // width + x. At 32 bits a pixel the rows need no padding.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
  void* bits = nullptr;
  platform::UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  std::vector<COLORREF> pixels(static_cast<size_t>(width) * height);
  // On failure the vector still has its full size, filled with 0 (black), so callers can index it
  // without a check.
  if (!bitmap || !bits) return pixels;
  {
    platform::SelectScope selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, source, x, y, SRCCOPY);
  }
  // A DIB pixel holds red in the high byte and blue in the low one, while COLORREF has them the
  // other way round: 0x00FF8000 becomes RGB(255, 128, 0), which is 0x000080FF.
  const auto* raw = static_cast<const DWORD*>(bits);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = RGB((raw[i] >> 16) & 0xFF, (raw[i] >> 8) & 0xFF, raw[i] & 0xFF);
  return pixels;
}

// The icon drawn over a plain colour, as the panel draws it.
std::vector<COLORREF> IconOver(HICON icon, SIZE size, COLORREF background) {
  platform::WindowDc screen(nullptr);
  platform::UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
  platform::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), size.cx, size.cy));
  // Declared after the bitmap and the memory DC, so it is destroyed before them: a bitmap should
  // be out of its DC before it is deleted.
  platform::SelectScope selected(memory.get(), bitmap.get());
  RECT all{0, 0, size.cx, size.cy};
  platform::UniqueBrush brush(CreateSolidBrush(background));
  FillRect(memory.get(), &all, brush.get());
  // Width and height 0 without DI_DEFAULTSIZE draw the icon at its own size.
  DrawIconEx(memory.get(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
  return ReadPixels(memory.get(), 0, 0, size.cx, size.cy);
}

}  // namespace

// The pixels are copied once, here; later changes on the screen do not show in the grab. A new
// look needs a new ScreenGrab.
ScreenGrab::ScreenGrab(const RECT& rect) : rect_(rect) {
  platform::WindowDc screen(nullptr);
  pixels_ = ReadPixels(screen.get(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

COLORREF ScreenGrab::at(int x, int y) const {
  // Coordinates are those of the screen, with right and bottom outside. In a grab of {10, 20, 14,
  // 22} the point (11, 21) is index 1 * 4 + 1 = 5. CLR_INVALID equals no RGB() colour, so Count()
  // finds no match for such a colour outside the grab.
  if (x < rect_.left || x >= rect_.right || y < rect_.top || y >= rect_.bottom) return CLR_INVALID;
  return pixels_[static_cast<size_t>(y - rect_.top) * (rect_.right - rect_.left) + (x - rect_.left)];
}

int ScreenGrab::Count(const RECT& area, COLORREF colour) const {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) count += at(x, y) == colour;
  return count;
}

// The result is the share of the icon's opaque pixels found unchanged on the screen, from 0 to 1:
// 150 matches out of 200 give 0.75. An icon without a size or without opaque pixels gives 0.
double IconShownAt(HICON icon, POINT screen) {
  const SIZE size = testing_device::IconSize(icon);
  if (size.cx == 0) return 0;
  // Pixels that come out the same over black and over white are the
  // icon's own; the others let the background through.
  const auto overBlack = IconOver(icon, size, RGB(0, 0, 0));
  const auto overWhite = IconOver(icon, size, RGB(255, 255, 255));
  ScreenGrab grab({screen.x, screen.y, screen.x + size.cx, screen.y + size.cy});
  int opaque = 0, shown = 0;
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) {
      const size_t i = static_cast<size_t>(y) * size.cx + x;
      // The look of a see-through pixel depends on what lies behind it, so it counts neither for
      // nor against the icon.
      if (overBlack[i] != overWhite[i]) continue;
      ++opaque;
      shown += grab.at(screen.x + x, screen.y + y) == overBlack[i];
    }
  return opaque ? static_cast<double>(shown) / opaque : 0;
}

BarWindowStandIn::BarWindowStandIn() {
  static const ATOM atom = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kBarWindowClass;
    return RegisterClassW(&wc);
  }();
  if (!atom) return;
  // Without WS_VISIBLE and with no size it never shows, yet FindWindowW() finds it by the bar's
  // class. `this` travels to Proc() as the creation parameter.
  window_ = CreateWindowExW(0, kBarWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
}

BarWindowStandIn::~BarWindowStandIn() {
  if (!window_) return;
  // Cuts the link first, so messages sent while the window is destroyed no longer touch this
  // object.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

LRESULT CALLBACK BarWindowStandIn::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE)
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  // Null for messages that arrive before WM_NCCREATE and after the destructor has cleared it;
  // these get the default handling.
  auto* self = reinterpret_cast<BarWindowStandIn*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Only messages from 11000 to 11999 are recorded, and they stop here. A bar message numbered
  // outside this range would go unnoticed by the tests.
  if (self && message >= 11000 && message < 12000) {
    self->received_.push_back(message);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}


void TapWindow(HWND window, POINT client) {
  // Both messages are queued before any is handled, so code that looks for the release while
  // handling the press finds it waiting.
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
  Drain();
}

void HoldWindow(HWND window, POINT client) {
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
  // The press is handled while no release is in the queue, which is what sets a hold apart from
  // TapWindow(). The release follows only once the press has been dealt with.
  Drain();
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
  Drain();
}

}  // namespace taskpanel_test
