// The one boundary between the system's message dispatch and orlo's code:
// every window and dialog procedure of the bar is registered as
// GuardedProc<Procedure>. A C++ exception must not cross the dispatch (the
// system's own frames lie between the procedure and the message loop), so
// one that escapes a procedure ends here:
// - a LoadError (a stored file that cannot be opened) ends the run, as it
//   does at start: the message loop ends and the entry point shows its text
//   (the first such error does; the run is ending anyway);
// - any other is reported: its text is shown in a message box once the
//   failed handling has been left (one box at a time), and the window goes
//   on. The failed message is answered 0 (FALSE for a dialog).
#pragma once
#include <windows.h>

#include <type_traits>

namespace orlo {

// What a procedure answers for the message whose handling threw. Called
// from a catch block only: it takes the exception being handled.
LRESULT HandleEscapedException(HWND window, UINT message) noexcept;

// Posted to the bar window (or, without one, to the failed window) to show
// a reported failure; every guarded procedure takes it.
UINT FailureReportMessage();
LRESULT ShowReportedFailure();

template <auto Procedure>
std::invoke_result_t<decltype(Procedure), HWND, UINT, WPARAM, LPARAM> CALLBACK GuardedProc(HWND window, UINT message,
                                                                                           WPARAM wParam,
                                                                                           LPARAM lParam) noexcept {
  try {
    if (message == FailureReportMessage()) return ShowReportedFailure();
    return Procedure(window, message, wParam, lParam);
  } catch (...) {
    return HandleEscapedException(window, message);
  }
}

}  // namespace orlo
