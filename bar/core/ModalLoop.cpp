/*
 * Counts nested modal loops and holds messages back until the count is zero again. ModalLoopScope
 * raises and lowers the depth, PostAfterModalLoops queues requests while it is above zero, and the
 * last scope to end posts them through PostWaiting.
 */
#include "bar/core/ModalLoop.h"

#include <algorithm>
#include <vector>

namespace orlo {

namespace {

struct Waiting {
  HWND window;
  UINT message;
  bool operator==(const Waiting&) const = default;
};

// Main thread only, as the loops are.
struct ModalLoops {
  int depth = 0;
  std::vector<Waiting> waiting;
};

ModalLoops& Loops() {
  static ModalLoops loops;
  return loops;
}

void PostWaiting() {
  // The window is tested first, so an entry whose window is gone is dropped without a post.
  std::erase_if(Loops().waiting, [](const Waiting& w) {
    return !IsWindow(w.window) || PostMessageW(w.window, w.message, 0, 0);
  });
}

}  // namespace

ModalLoopScope::ModalLoopScope() { ++Loops().depth; }

ModalLoopScope::~ModalLoopScope() {
  if (--Loops().depth == 0) PostWaiting();
}

bool InModalLoop() { return Loops().depth > 0; }

bool PostAfterModalLoops(HWND window, UINT message) {
  ModalLoops& loops = Loops();
  const Waiting request{window, message};
  const bool known = std::find(loops.waiting.begin(), loops.waiting.end(), request) != loops.waiting.end();
  if (loops.depth == 0) {
    if (known) std::erase(loops.waiting, request);  // acting now covers it
    return false;
  }
  if (!known) loops.waiting.push_back(request);
  return true;
}

int RecognizeHold(const platform::TapAndHoldRequest& request) {
  // Must be a named local: it keeps the depth raised until the recogniser has returned.
  const ModalLoopScope holding;
  return platform::RecognizeTapAndHold(request);
}

}  // namespace orlo
