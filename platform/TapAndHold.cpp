#include "TapAndHold.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "DeviceState.h"
#include "DeviceScreen.h"
#include "Registry.h"

namespace platform {

namespace {

// How often a real press is looked at while nothing arrives in the queue.
constexpr DWORD kPollMs = 10;
// How much later than the hold time a press may still be taken from the
// queue and judged by its messages' times.
constexpr DWORD kLatePressMs = 60000;

// Which stylus messages this thread has taken from its queue: a press is in
// progress between a stylus-down and the next stylus-up.
thread_local HHOOK pressWatch = nullptr;
thread_local bool pressInProgress = false;
// The message time of that stylus-down.
thread_local DWORD pressTime = 0;

LRESULT CALLBACK WatchPresses(int code, WPARAM removal, LPARAM lParam) {
  if (code == HC_ACTION && removal == PM_REMOVE) {
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    switch (msg->message) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        pressInProgress = true;
        pressTime = msg->time;
        break;
      case WM_LBUTTONUP:
        pressInProgress = false;
        break;
      default:
        break;
    }
  }
  return CallNextHookEx(nullptr, code, removal, lParam);
}

void WatchPressesOnThisThread() {
  if (!pressWatch) pressWatch = SetWindowsHookExW(WH_GETMESSAGE, WatchPresses, nullptr, GetCurrentThreadId());
}

// The programs' windows live on the main thread: watch it from start-up, so
// the first press is known too.
[[maybe_unused]] const bool kWatchingMainThread = (WatchPressesOnThisThread(), true);

int StylusButton() { return GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON; }

bool RealButtonDown() { return (GetAsyncKeyState(StylusButton()) & 0x8000) != 0; }

bool Beyond(POINT p, POINT origin, int slop) {
  return std::abs(p.x - origin.x) > slop || std::abs(p.y - origin.y) > slop;
}

// The screen point of a mouse message of this thread.
POINT ScreenPointOf(const MSG& msg) {
  POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  if (msg.message != WM_MOUSEWHEEL && msg.message != WM_MOUSEHWHEEL && msg.hwnd) ClientToScreen(msg.hwnd, &p);
  return p;
}

bool SameMessage(const MSG& a, const MSG& b) {
  return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam;
}

// When the press began. A busy thread may take the stylus-down from its
// queue late, with the stylus already lifted behind it: a press this thread
// took from its queue is judged by the times the input system gave its
// messages, not by when the thread got round to it. Otherwise (a window of
// another thread, a time that cannot be the press's) it began now.
DWORD PressTime(bool ownPress, DWORD holdMs) {
  const DWORD now = GetTickCount();
  return ownPress && now - pressTime <= holdMs + kLatePressMs ? pressTime : now;
}

// The verdict on a press that ended (lifted, moved away, another button) at
// the message time `ended`: held when it lasted the hold time.
int VerdictAt(DWORD ended, DWORD pressedAt, DWORD holdMs) {
  const DWORD lasted = ended - pressedAt;
  return lasted >= holdMs && lasted <= holdMs + kLatePressMs ? kTapAndHoldHeld : kTapAndHoldNone;
}

// Looks at the mouse messages waiting in this thread's queue. Returns the
// verdict when one of them ends the watch (it is left in the queue), or
// nothing when the press goes on (small moves are taken out).
std::optional<int> ExamineQueuedMouse(POINT origin, int slop, DWORD pressedAt, DWORD holdMs) {
  MSG next;
  while (PeekMessageW(&next, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE | PM_NOYIELD)) {
    // Lifted, or another button.
    if (next.message != WM_MOUSEMOVE) return VerdictAt(next.time, pressedAt, holdMs);
    // A move without the stylus down is the pointer passing (a window that
    // appears under it makes one too), not this press: it is taken out.
    const bool stylusMove = (next.wParam & MK_LBUTTON) != 0;
    if (stylusMove && Beyond(ScreenPointOf(next), origin, slop)) return VerdictAt(next.time, pressedAt, holdMs);
    MSG taken;
    if (!PeekMessageW(&taken, next.hwnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE | PM_NOYIELD)) continue;
    if (!SameMessage(taken, next) && (taken.wParam & MK_LBUTTON) && Beyond(ScreenPointOf(taken), origin, slop)) {
      // Another move came first (posted and real input interleave); it ends
      // the watch, so it goes back for the caller.
      PostMessageW(taken.hwnd, taken.message, taken.wParam, taken.lParam);
      return VerdictAt(taken.time, pressedAt, holdMs);
    }
  }
  return std::nullopt;
}

void HandlePaints() {
  MSG paint;
  while (PeekMessageW(&paint, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE | PM_NOYIELD)) DispatchMessageW(&paint);
}

}  // namespace

DWORD TapAndHoldTime() {
  DWORD ms = RegReadDword(HKEY_LOCAL_MACHINE, state::kDevice, kTapAndHoldTimeValue).value_or(0);
  if (ms == 0) return kDefaultTapAndHoldTimeMs;
  return std::min(ms, kMaxTapAndHoldTimeMs);
}

int TapAndHoldSlop() { return ScaleForDpi(5); }

int RecognizeTapAndHold(const TapAndHoldRequest& request) {
  WatchPressesOnThisThread();
  if (request.size != sizeof(TapAndHoldRequest) || !IsWindow(request.window)) return kTapAndHoldNone;
  const HWND window = request.window;
  const bool ownQueue = GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
  const bool realPress = RealButtonDown();
  if (!realPress && !(ownQueue && pressInProgress)) return kTapAndHoldNone;

  POINT origin = request.point;
  ClientToScreen(window, &origin);
  const int slop = TapAndHoldSlop();
  const DWORD holdMs = TapAndHoldTime();
  const DWORD pressedAt = PressTime(ownQueue && pressInProgress, holdMs);

  for (;;) {
    if (!IsWindow(window)) return kTapAndHoldNone;
    if (ownQueue) {
      if (auto verdict = ExamineQueuedMouse(origin, slop, pressedAt, holdMs)) return *verdict;
      HandlePaints();
    }
    if (realPress) {
      if (!RealButtonDown()) return kTapAndHoldNone;
      POINT cursor;
      if (GetCursorPos(&cursor) && Beyond(cursor, origin, slop)) return kTapAndHoldNone;
    }
    const DWORD elapsed = GetTickCount() - pressedAt;
    if (elapsed >= holdMs) return kTapAndHoldHeld;
    // Wakes for anything new in the queue (posted stylus messages are posted
    // messages, not input, so the whole mask is needed); a real press is also
    // polled, as its button state and cursor change without a message here.
    const DWORD wait = std::min<DWORD>(static_cast<DWORD>(holdMs - elapsed), realPress ? kPollMs : kPollMs * 5);
    MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, 0);
  }
}

}  // namespace platform
