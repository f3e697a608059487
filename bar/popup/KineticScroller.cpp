// orlo: flick and spring motion of a scrollable list.
#include "bar/popup/KineticScroller.h"

namespace orlo {

namespace {
// Null stands for GetTickCount. MotionNow reads this on each call, so a clock set while a timer
// runs takes effect at the next step.
MotionClock g_clock = nullptr;
}

DWORD MotionNow() { return g_clock ? g_clock() : GetTickCount(); }

void SetMotionClock(MotionClock clock) { g_clock = clock; }

void KineticScroller::StopTimer(HWND window) {
  if (timer) KillTimer(window, static_cast<UINT_PTR>(timerId));
  timer = 0;
}

void KineticScroller::StartTimer(HWND window) {
  timer = SetTimer(window, static_cast<UINT_PTR>(timerId), 0, nullptr);
}

bool KineticScroller::StartFlick(HWND window, const std::vector<PenSample>& samples) {
  StopTimer(window);
  springing = false;
  // The first step is measured from the release, not from the last pen sample.
  lastTick = MotionNow();
  velocityX = velocityY = 0;
  if (samples.size() < 2) return false;
  const PenSample* prev = &samples.front();
  for (auto s = samples.begin() + 1; s != samples.end(); ++s) {
    // Equal ticks would divide by zero. prev stays put, so a later sample is measured from it;
    // when the duplicate comes last, the speed stays 0 and no flick starts.
    if (s->tick == prev->tick) {
      velocityX = velocityY = 0;
      continue;
    }
    // Single precision, as the speeds have always been taken.
    float elapsed = static_cast<float>(s->tick - prev->tick);
    // Samples (100 ms, y 50) and (120 ms, y 90) give 40 / 20 = 2 pixels per ms.
    velocityY = static_cast<float>(s->y - prev->y) / elapsed;
    velocityX = static_cast<float>(s->x - prev->x) / elapsed;
    prev = &*s;
  }
  if (velocityX == 0 && velocityY == 0) return false;
  StartTimer(window);
  return true;
}

void KineticScroller::StartSpring(HWND window, double speedY) {
  StopTimer(window);
  velocityX = 0;
  velocityY = speedY;
  lastTick = MotionNow();
  springing = true;
  StartTimer(window);
}

bool KineticScroller::Advance(DWORD now) {
  // The unsigned subtraction stays right when the tick counter wraps to 0.
  double elapsed = static_cast<double>(now - lastTick);
  stepX = static_cast<int>(velocityX * elapsed);
  stepY = static_cast<int>(velocityY * elapsed);
  // At 0.03 pixels per ms, 16 ms give 0.48, cut to 0; with lastTick untouched, 34 ms give 1.02 and
  // the list moves.
  if (springing && stepY == 0 && velocityY != 0) return false;
  if (!springing) {
    // The loss is per step, not per ms: a speed of 1 becomes 0.97, then 0.9409.
    velocityY -= decay * velocityY;
    velocityX -= decay * velocityX;
  }
  lastTick = now;
  return true;
}

}  // namespace orlo
