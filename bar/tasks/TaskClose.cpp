// orlo: closing an application window by its program's method.
#include "bar/tasks/TaskClose.h"

#include <string>

#include "bar/tasks/ExceptionList.h"
#include "bar/tasks/TaskList.h"
#include "platform/OtherWindow.h"
#include "platform/ProcessImage.h"
#include "platform/SystemWindows.h"

namespace orlo {

namespace {

// Windows that are hidden rather than closed: closing them would end the
// shell's own explorer.
constexpr const wchar_t* kHideInsteadClasses[] = {L"Explore", L"WCE_IACPlus_Main_PPC"};

bool IsHideInsteadWindow(HWND window) {
  const std::wstring name = platform::ClassNameOf(window);
  // A window whose class name cannot be read goes on to the ordinary close methods.
  if (name.empty()) return false;
  for (const wchar_t* hidden : kHideInsteadClasses)
    if (_wcsicmp(name.c_str(), hidden) == 0) return true;
  return false;
}

}  // namespace

ProtectedWindows::ProtectedWindows() {
  for (size_t i = 0; i < kProtectedWindowClasses.size(); ++i)
    windows_[i] = FindWindowW(kProtectedWindowClasses[i], nullptr);
}

bool ProtectedWindows::Contains(HWND window) const {
  // A class without a window left null in its slot; the first test keeps a null argument from
  // matching it.
  for (HWND w : windows_)
    if (w && w == window) return true;
  return false;
}

bool HasOkButton(HWND window) {
  // The style comes back as a signed LONG and the flag is its top bit, hence the cast.
  return (static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)) & WS_EX_CAPTIONOKBTN) != 0;
}

bool HasTaskTitle(HWND window) { return platform::HasWindowTitle(window); }

bool CloseTaskWindow(HWND window) {
  std::wstring path = platform::WindowProcessImagePath(window);
  uint32_t flags = TaskFlags(path);
  if (ProtectedWindows().Contains(window) || !(flags & EXC_CLOSE)) return false;
  // The order decides: an explorer window is hidden before any close request is considered, and an
  // OK button outranks EXC_HARD. With EXC_CLOSE and EXC_HARD both set, a window with an OK button
  // gets IDOK and one without gets WM_QUIT.
  if (IsHideInsteadWindow(window)) platform::HideWindowSoon(window);
  else if (HasOkButton(window)) platform::PostMessageAnywhere(window, WM_COMMAND, IDOK, 0);
  else if (!(flags & EXC_HARD)) platform::PostMessageAnywhere(window, WM_CLOSE, 0, 0);
  else platform::PostMessageAnywhere(window, WM_QUIT, 0, 0);
  // True means the request was made, not that the window has gone.
  return true;
}

void PushWindowBack(HWND window) { platform::PushWindowToBottom(window); }

void CloseOrPushBack(HWND window) {
  if (!CloseTaskWindow(window)) PushWindowBack(window);
}

void MarkClosableTasks(TaskList& list) {
  for (size_t i = 0; i < list.size(); ++i)
    list[i].closable = ProgramMayClose(list[i].command.value_or(L""));
}

void CloseClosableTasks(const TaskList& list, HWND except) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].closable && list[i].window != except) CloseOrPushBack(list[i].window);
}

}  // namespace orlo
