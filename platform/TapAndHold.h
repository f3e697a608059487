// The shell's tap-and-hold recogniser: called from a window's stylus-down
// handler, it watches the stylus until it is lifted, moves away or has been
// held for the device's hold time, and says which of those it was.
//
// The record. Callers fill it in this order: size, window, x, y, flags:
//     TapAndHoldRequest r{sizeof(r), window, {x, y}, kTapAndHoldReport};
// On a 32-bit build it is the device's 20-byte record (4 + 4 + 8 + 4). On a
// 64-bit build the window handle is 8 bytes and aligned, so the record is 32
// bytes: size at 0, window at 8, x at 16, y at 20, flags at 24. The size field
// must hold sizeof(TapAndHoldRequest); any other size is refused.
//
// What the recogniser does with the stylus messages:
// - A stylus-up (or any other button or wheel message of the thread) ends the
//   watch as a plain tap and stays in the queue: the caller's window still
//   receives its WM_LBUTTONUP and handles the tap itself.
// - A move of more than a few pixels (5 at 96 dpi, scaled with the dpi) from
//   the down point ends the watch as "no hold"; that move stays in the queue
//   too, so a caller that drags or scrolls sees it. Smaller moves are taken
//   out of the queue: they carry nothing the caller needs, the next message
//   has the stylus's position. A stylus move carries MK_LBUTTON (real ones
//   do; posted ones must); a move without it is the pointer passing, not the
//   press, and is taken out too.
// - After a hold the stylus is still down: its later WM_LBUTTONUP reaches the
//   window as usual.
// A press this thread took from its queue is timed from its stylus-down
// message: a thread that was busy and takes the press late, with the stylus
// lifted (or moved away) behind it, judges it by the times of those messages,
// as long as the press really lasted.
// While it waits, the thread's paint messages are handled (so a pressed look
// the caller asked for shows); nothing else is dispatched.
//
// Real input and simulated input. A press by the real mouse or stylus (the
// button is down when the call is made) is followed both through the button
// state and cursor position and through the thread's mouse messages. A press
// that only exists as messages posted to the window (the device's remote
// control, tests) is followed through the messages: the recogniser knows such
// a press is in progress because the library watches, on every thread that
// has used it (and on the main thread from start-up), which stylus-down and
// stylus-up messages the thread took from its queue. A call made while no
// press is in progress, for example from a keyboard activation, reports a
// plain tap at once.
//
// A window of another thread or process: its queue cannot be watched, so only
// a real press is followed; without one the call reports a plain tap at once.
//
// The hold time is the device setting kTapAndHoldTimeValue (a DWORD, in
// milliseconds) under HKEY_LOCAL_MACHINE\Software\OrloDevice, read on every
// call; absent or 0 means 500 ms, and it is capped at 5000 ms.
#pragma once
#include <windows.h>

namespace platform {

struct TapAndHoldRequest {
  DWORD size;   // sizeof(TapAndHoldRequest)
  HWND window;  // the window whose stylus-down is being handled
  POINT point;  // the down point, in the window's client coordinates
  DWORD flags;  // kTapAndHoldReport
};

// Report the result to the caller instead of acting on the hold. It is the
// only mode the recogniser has: the flag is accepted and other bits ignored.
inline constexpr DWORD kTapAndHoldReport = 0x1;

// The result of a hold; anything else is a plain tap (0 here).
inline constexpr int kTapAndHoldHeld = 1000;
inline constexpr int kTapAndHoldNone = 0;

// Under state::kDevice (platform/DeviceState.h), HKEY_LOCAL_MACHINE.
inline constexpr wchar_t kTapAndHoldTimeValue[] = L"TapAndHoldTime";
inline constexpr DWORD kDefaultTapAndHoldTimeMs = 500;
inline constexpr DWORD kMaxTapAndHoldTimeMs = 5000;

// The hold time now in force, in milliseconds.
DWORD TapAndHoldTime();

// The distance in pixels the stylus may move and still be held.
int TapAndHoldSlop();

// Returns kTapAndHoldHeld when the stylus stayed down, within the slop, for
// the hold time; otherwise kTapAndHoldNone, as soon as the stylus is lifted
// or moved away.
int RecognizeTapAndHold(const TapAndHoldRequest& request);

}  // namespace platform
