// Linked into every test program: its output is written as it is made. A
// pipe is fully buffered by default, so a test program that dies early (a
// crash, an exit from deep inside) would lose all it printed before, and
// the log would show nothing of how far it got.
#include <cstdio>

namespace {

const bool kUnbuffered = [] {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  return true;
}();

}  // namespace
