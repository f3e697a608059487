// The bar's modal loops: a context menu, a message box, a dialog and the
// shell's tap-and-hold recogniser each run a message loop of their own on
// the main thread, inside the handling of some message. A message sent from
// another thread or process (orlocfg's reload, which Wine only lets it
// send) is handled inside such a loop, while the code around the loop still
// holds what it was working on. Work that frees such things asks to be run
// after the outermost loop instead.
#pragma once
#include <windows.h>

#include "platform/TapAndHold.h"

namespace orlo {

// One modal loop of the bar, for as long as it lives. The outermost, as it
// ends, posts what waited for it.
class ModalLoopScope {
 public:
  ModalLoopScope();
  ~ModalLoopScope();
  ModalLoopScope(const ModalLoopScope&) = delete;
  ModalLoopScope& operator=(const ModalLoopScope&) = delete;
};

bool InModalLoop();

// While a modal loop of the bar runs: the message is posted to the window
// once the outermost loop has ended, once however often it was asked for
// meanwhile, and the answer is true. Otherwise false: the caller acts now.
// A post the queue refuses waits for the end of the next loop, or for the
// next request outside one.
bool PostAfterModalLoops(HWND window, UINT message);

// The tap-and-hold recogniser, as one of the bar's modal loops.
int RecognizeHold(const platform::TapAndHoldRequest& request);

}  // namespace orlo
