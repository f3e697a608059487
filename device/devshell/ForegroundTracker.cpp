/*
 * Follows the window the user works in and passes each change on: the title and the list of recent
 * programs go to the registry, then a message goes to the taskbar. Check does this for the event
 * hook and for outside callers such as a timer; it compares with the last window and title, so
 * extra calls cost little. The hook's callback finds the object through g_tracker, which holds one
 * tracker at a time.
 */
#include "ForegroundTracker.h"

#include <algorithm>

#include "ForegroundWindow.h"
#include "ShellWindows.h"
#include "platform/DeviceState.h"
#include "platform/Registry.h"

namespace devshell {

namespace {

ForegroundTracker* g_tracker = nullptr;  // the win-event callback has no user data

bool SameProcessAsShell(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid == GetCurrentProcessId();
}

// Entry "0" is the newest program. Missing or empty entries are skipped, so the list has no gaps.
std::vector<std::wstring> ReadRecentPrograms() {
  std::vector<std::wstring> list;
  for (int i = 0; i < platform::state::kTaskSwitchEntries; ++i) {
    auto value = platform::RegReadString(HKEY_CURRENT_USER, platform::state::kTaskSwitch,
                                         std::to_wstring(i).c_str(), MAX_PATH);
    if (value && !value->empty()) list.push_back(*value);
  }
  return list;
}

}  // namespace

ForegroundTracker::ForegroundTracker(HWND taskbar) : taskbar_(taskbar), recent_(ReadRecentPrograms()) {
  g_tracker = this;
  // Out of context means the callback arrives through this thread's message loop, so the thread
  // has to pump messages, and Check needs no lock against it.
  hook_ = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, OnWinEvent, 0, 0,
                          WINEVENT_OUTOFCONTEXT);
}

ForegroundTracker::~ForegroundTracker() {
  if (hook_) UnhookWinEvent(hook_);
  g_tracker = nullptr;
}

void CALLBACK ForegroundTracker::OnWinEvent(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
  if (g_tracker) g_tracker->Check();
}

void ForegroundTracker::Check() {
  HWND window = UserForegroundWindow();
  if (!window) return;  // the shell's own bars and menus never count
  std::wstring title = WindowTitle(window);
  // The title counts too: a window that stays in front but is renamed is reported again.
  if (window == last_ && title == lastTitle_) return;
  last_ = window;
  lastTitle_ = title;
  // Record writes lastTitle_, so that is set first; the taskbar is told only after the registry
  // has been written.
  Record(window);
  PostMessageW(taskbar_, kMsgForegroundChanged, reinterpret_cast<WPARAM>(window), 0);
}

void ForegroundTracker::Record(HWND window) {
  platform::RegWriteString(HKEY_CURRENT_USER, platform::state::kShellState, platform::state::kActiveApplication,
                           lastTitle_);
  // A window of the shell itself updates the active title but does not enter the list of programs.
  if (!SameProcessAsShell(window)) {
    std::wstring path = WindowProgramPath(window);
    if (!path.empty()) RememberProgram(path);
  }
}

// Moves the program to the front without duplicates, ignoring case: A, B, C becomes C, A, B when C
// comes forward. A program already in front returns early, which saves rewriting the registry.
void ForegroundTracker::RememberProgram(const std::wstring& path) {
  auto same = [&](const std::wstring& p) { return lstrcmpiW(p.c_str(), path.c_str()) == 0; };
  if (!recent_.empty() && same(recent_.front())) return;
  recent_.erase(std::remove_if(recent_.begin(), recent_.end(), same), recent_.end());
  recent_.insert(recent_.begin(), path);
  if (recent_.size() > static_cast<size_t>(platform::state::kTaskSwitchEntries))
    recent_.resize(platform::state::kTaskSwitchEntries);
  // Written from the oldest to the newest so that "0", which others watch,
  // changes last, when the whole list is in place.
  for (size_t i = recent_.size(); i-- > 0;)
    platform::RegWriteString(HKEY_CURRENT_USER, platform::state::kTaskSwitch, std::to_wstring(i).c_str(), recent_[i]);
}

}  // namespace devshell
