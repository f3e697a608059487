/*
 * Dims the display with a black topmost window whose region holds just the rows to be darkened.
 * Show derives that region from the panel's level, and runs at creation, when the watched level
 * value changes and when the display changes. A second thread waits for the named change event and
 * only posts a message, so the registry level is read on the window's own thread. The class has to
 * be registered before Create, which passes the object to the window procedure.
 */
#include "BacklightScreen.h"

#include <vector>

#include "platform/BacklightHardware.h"
#include "platform/DeviceScreen.h"
#include "platform/PowerStatus.h"
#include "platform/Registry.h"

namespace devshell {

namespace {

constexpr wchar_t kClass[] = L"OrloDeviceBacklight";
constexpr UINT kMsgLevelChanged = WM_APP + 1;
constexpr UINT kMsgRegistryLevel = WM_APP + 2;
// The window is put on top again now and then: programs that come forward
// as topmost windows would otherwise light the screen up.
constexpr UINT_PTR kRaiseTimer = 1;
constexpr UINT kRaiseMs = 500;
constexpr int kBand = 8;
constexpr int kMostDarkRows = 6;
// The order in which rows of a band go dark, so that they spread evenly.
constexpr int kRowRank[kBand] = {0, 4, 2, 6, 1, 5, 3, 7};

// The rows of the screen that are dark, as one region.
HRGN DarkRegion(SIZE screen, int darkRows) {
  // The region data is one block, the header followed directly by the rectangles, so the vector
  // starts with room for the header.
  std::vector<BYTE> data(sizeof(RGNDATAHEADER));
  std::vector<RECT> rects;
  // With darkRows 2 the ranks 0 and 1 pass, which are rows 0 and 4 of each band; with 3, row 2
  // joins them. A darker level thus keeps the rows that were already dark.
  for (int y = 0; y < screen.cy; ++y)
    if (kRowRank[y % kBand] < darkRows) rects.push_back({0, y, screen.cx, y + 1});
  data.resize(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  // Taken only after the resize, which may move the buffer.
  auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
  *header = RGNDATAHEADER{sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(rects.size()),
                          static_cast<DWORD>(rects.size() * sizeof(RECT)), {0, 0, screen.cx, screen.cy}};
  memcpy(data.data() + sizeof(RGNDATAHEADER), rects.data(), rects.size() * sizeof(RECT));
  return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA*>(data.data()));
}

// A new device's registry levels are at full scale, as the panel is.
void GiveRegistryLevels() {
  // Only missing values are written, so levels already chosen survive later starts of the shell.
  for (const wchar_t* value : {platform::kBacklightBatteryValue, platform::kBacklightMainsValue})
    if (!platform::RegReadDword(HKEY_CURRENT_USER, platform::kBacklightRegistryKey, value))
      platform::RegWriteDword(HKEY_CURRENT_USER, platform::kBacklightRegistryKey, value, platform::BacklightMaxLevel());
}

}  // namespace

// The thread uses this object's handles and window, so it is told to stop and given up to five
// seconds to end before the members are destroyed.
BacklightScreen::~BacklightScreen() {
  if (stop_) SetEvent(stop_.get());
  if (waiter_) WaitForSingleObject(waiter_.get(), 5000);
}

// Scales the missing part of the level to 0 to 6 rows; adding max / 2 rounds to the nearest. With
// max 10, level 5 gives (6 * 5 + 5) / 10 = 3 rows and level 9 gives 11 / 10 = 1. The first test
// prevents a division by zero and keeps the unsigned max - level from wrapping.
int BacklightScreen::DarkRows(DWORD level, DWORD max) {
  if (max == 0 || level >= max) return 0;
  return static_cast<int>((kMostDarkRows * (max - level) + max / 2) / max);
}

bool BacklightScreen::RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  // This brush does all the drawing: Handle has no paint case, and the default erase fills the
  // region with black.
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = kClass;
  return RegisterClassW(&wc) != 0;
}

bool BacklightScreen::Create(HINSTANCE instance) {
  // Starts hidden and without size; Show gives it both. Layered and transparent together let mouse
  // input pass to windows of other processes as well.
  window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT,
                            kClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, this);
  if (!window_) return false;
  // A layered window does not appear until its attributes are set; alpha 255 keeps the dark rows
  // fully black.
  SetLayeredWindowAttributes(window_, 0, 255, LWA_ALPHA);
  GiveRegistryLevels();
  // The change event resets itself, so a signal wakes the thread once. The stop event is a manual
  // one and stays set. The thread starts only when both exist, since it waits on both.
  changeEvent_.reset(CreateEventW(nullptr, FALSE, FALSE, platform::kBacklightChangeEventName));
  stop_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (changeEvent_ && stop_) waiter_.reset(CreateThread(nullptr, 0, WaitForChanges, this, 0, nullptr));
  platform::RegistryNotifyHandle notify = nullptr;
  platform::RegistryNotifyWindow(HKEY_LOCAL_MACHINE, platform::backlight::kKey, platform::backlight::kLevel, window_,
                                 kMsgLevelChanged, nullptr, &notify);
  levelNotify_.reset(notify);
  Show();
  return true;
}

DWORD WINAPI BacklightScreen::WaitForChanges(void* param) {
  auto* self = static_cast<BacklightScreen*>(param);
  HANDLE waits[2] = {self->stop_.get(), self->changeEvent_.get()};
  // stop_ comes first in the array, so it wins when both events are set. A failed wait ends the
  // loop as well.
  while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
    PostMessageW(self->window_, kMsgRegistryLevel, 0, 0);
  return 0;
}

void BacklightScreen::ReadRegistryLevel() {
  const wchar_t* value = platform::IsOnAc() ? platform::kBacklightMainsValue : platform::kBacklightBatteryValue;
  // Without a registry value for the present power source nothing is recorded.
  if (auto level = platform::RegReadDword(HKEY_CURRENT_USER, platform::kBacklightRegistryKey, value))
    platform::RecordBacklightValue(platform::backlight::kRegistryLevel, *level);
}

void BacklightScreen::Show() {
  const int rows = DarkRows(platform::BacklightLevel(), platform::BacklightMaxLevel());
  SIZE screen = platform::ScreenSize();
  darkRows_ = rows;
  if (rows == 0) {
    KillTimer(window_, kRaiseTimer);
    ShowWindow(window_, SW_HIDE);
    return;
  }
  // Once the call succeeds the system owns the region, so it must not be deleted here.
  SetWindowRgn(window_, DarkRegion(screen, rows), TRUE);
  SetWindowPos(window_, HWND_TOPMOST, 0, 0, screen.cx, screen.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Setting the same timer id again replaces the timer, so repeated calls do not add up.
  SetTimer(window_, kRaiseTimer, kRaiseMs, nullptr);
}

LRESULT CALLBACK BacklightScreen::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Stores the object and window_ before CreateWindowExW returns, so that messages sent during
  // creation can already use them. Earlier messages find no object and get the default handling.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<BacklightScreen*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = window;
  }
  auto* self = reinterpret_cast<BacklightScreen*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return self ? self->Handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT BacklightScreen::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kMsgRegistryLevel:
      ReadRegistryLevel();
      return 0;
    case kMsgLevelChanged:
    case WM_DISPLAYCHANGE:
      Show();
      return 0;
    case WM_TIMER:
      // Killing a timer does not remove a message already in the queue, so a late one is ignored
      // once no rows are dark.
      if (wParam == kRaiseTimer && darkRows_ > 0)
        SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      return 0;
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    // The default handling would destroy the window, and the dimming with it.
    case WM_CLOSE:
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace devshell
