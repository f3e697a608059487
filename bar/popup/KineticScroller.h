// orlo: the motion state of a scrollable list: the flick that follows the
// pen's last speed and decays step by step, and the constant-speed spring
// that brings an overshooting list back into its bounds. The list view owns
// one and runs it on a window timer of its popup.
#pragma once
#include <windows.h>

#include <vector>

namespace orlo {

// One pen position of the current press.
struct PenSample {
  DWORD tick;  // ms
  int x;
  int y;
};

// The millisecond clock motion runs on: GetTickCount unless a test set
// another one. Process-wide, main thread only.
using MotionClock = DWORD (*)();
DWORD MotionNow();
// nullptr goes back to GetTickCount.
void SetMotionClock(MotionClock clock);

class KineticScroller {
 public:
  // The running timer (SetTimer's answer), 0 = none.
  UINT_PTR timer = 0;
  DWORD lastTick = 0;
  // Pixels per millisecond.
  double velocityY = 0;
  double velocityX = 0;
  // The displacement of the last step, in pixels.
  int stepX = 0;
  int stepY = 0;
  // The id of the view's timer; the view sets it when it is attached.
  int timerId = 100;
  bool springing = false;
  // The part of the speed a flick loses per step.
  double decay = 0.03;

  bool Running() const { return timer != 0; }
  // Kills the timer; the speeds and the springing flag stay.
  void StopTimer(HWND window);
  // The timer runs as fast as the message loop delivers it.
  void StartTimer(HWND window);

  // Takes the speed from the pen samples (the last pair of distinct ticks
  // wins; two samples at one tick give no speed) and starts the timer when
  // there is any. True when a flick runs.
  bool StartFlick(HWND window, const std::vector<PenSample>& samples);
  // Moves at a constant vertical speed until the view stops it.
  void StartSpring(HWND window, double speedY);

  // One motion step at `now`: the displacement since the last step, then the
  // flick's decay. False when a spring has not yet covered a whole pixel:
  // the time then keeps adding up towards the next step instead of being
  // lost, so a slow spring cannot stall short of its target.
  bool Advance(DWORD now);
};

}  // namespace orlo
