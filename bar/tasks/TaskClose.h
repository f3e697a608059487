// orlo: the one rule by which every part of the bar closes an application,
// and the system windows that are never tasks and never closed.
#pragma once
#include <windows.h>
#include "platform/SystemWindows.h"

#include <array>

namespace orlo {

class TaskList;

// The extended style bit of a window with an OK button in its title area;
// such a window is closed by its OK command.
inline constexpr DWORD WS_EX_CAPTIONOKBTN = 0x80000000UL;

// Windows of these classes, as found by FindWindowW, are never listed as
// tasks and never closed.
inline constexpr std::array<const wchar_t*, 5> kProtectedWindowClasses = {
    platform::kInputPanelButtonClass, L"MSCLog", L"MSSCut", platform::kTodayWindowClass, L"FAKEIMEUI"};

// The windows found now for the protected classes. Taken once per pass over
// the windows, so a pass asks the system five times rather than five times
// per window.
class ProtectedWindows {
 public:
  ProtectedWindows();
  bool Contains(HWND window) const;

 private:
  std::array<HWND, kProtectedWindowClasses.size()> windows_{};
};

bool HasOkButton(HWND window);
// Whether the window's title, read as a task's is (TaskTitleLength units),
// is not empty: windows without one are never closed as the foreground.
bool HasTaskTitle(HWND window);

// Closes the window by its program's method: hidden when it is an explorer
// window, its OK command when it has an OK button, else WM_CLOSE, or WM_QUIT
// when the program's exception asks for a hard close. Nothing waits for the
// window or its program (which may be hung): the requests are posted, or
// handed to the window's thread. False, doing nothing, when the window is a
// protected system window or its program's exception does not allow
// closing; the caller then pushes it to the back (PushWindowBack).
bool CloseTaskWindow(HWND window);

// Moves the window to the bottom of the z-order without activating it, done
// by the window's own thread: a hung program is never waited for (and its
// window stays where it is).
void PushWindowBack(HWND window);

// CloseTaskWindow, and PushWindowBack when it declines.
void CloseOrPushBack(HWND window);

// Close all: marks each task closable when its program has no exception or
// one that allows closing.
void MarkClosableTasks(TaskList& list);
// Closes every task marked closable, in list order, except the window
// except (close all others); pushes back those that decline.
void CloseClosableTasks(const TaskList& list, HWND except = nullptr);

}  // namespace orlo
