// orlo: the running applications as an ordered list of tasks, one per
// top-level application window in the order the system enumerates them,
// and its refresh in place.
//
// Which windows are tasks: visible, without parent or owner, with a title,
// of a process that can be named, and not one of the system's own windows
// (the taskbar, the Today screen, the input panel button and the protected
// classes of TaskClose.h). A window with an OK button (a program's dialog)
// takes the place of its program's first entry; while a program's first
// entry is such a window, no other window of the program is added. Other
// windows of one program are all listed.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "bar/tasks/TaskEntry.h"
#include "platform/Handles.h"

namespace orlo {

class TaskList {
 public:
  using EntryPtr = std::shared_ptr<TaskEntry>;

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  TaskEntry& operator[](size_t index) const { return *entries_[index]; }
  // An entry that leaves the list stays valid for whoever shares it (an
  // open task manager popup keeps its rows until it is closed).
  EntryPtr Share(size_t index) const { return entries_[index]; }

  // The entry of the window, or null; its position, or -1.
  TaskEntry* Find(HWND window) const;
  int IndexOf(HWND window) const;
  // The position of the first entry of the process, or -1.
  int IndexOfProcess(DWORD processId) const;

  void Append(EntryPtr entry) { entries_.push_back(std::move(entry)); }
  void RemoveAt(size_t index);

 private:
  std::vector<EntryPtr> entries_;
};

// The taskbar, the Today screen and the input panel button, found once
// when the task panel is made; they are never tasks.
struct SystemWindows {
  HWND taskbar = nullptr;
  HWND today = nullptr;
  HWND sipButton = nullptr;

  static SystemWindows Find();
  bool Contains(HWND window) const { return window && (window == taskbar || window == today || window == sipButton); }
};

// A new list of the tasks running now.
TaskList EnumerateTasks(const SystemWindows& systemWindows = SystemWindows::Find());

// What the task panel keeps for its tasks: the list, the windows it never
// lists, the busy flag of a refresh and when the last one ran.
class TaskTracker {
 public:
  // Records the system windows and fills the list. panelWindow (may be
  // null) is repainted when a refresh changes what it shows.
  explicit TaskTracker(HWND panelWindow = nullptr);
  TaskTracker(const TaskTracker&) = delete;
  TaskTracker& operator=(const TaskTracker&) = delete;

  TaskList& tasks() { return *tasks_; }
  const TaskList& tasks() const { return *tasks_; }

  HWND panelWindow = nullptr;
  // The foreground window when the panel was last painted (the panel sets
  // it); a refresh repaints when the foreground has changed since.
  HWND paintedForeground = nullptr;
  // GetTickCount of the last refresh.
  DWORD lastRefresh = 0;
  SystemWindows systemWindows;
  // Set while a refresh runs (manual reset): a refresh asked for meanwhile,
  // for example by a message handled during the enumeration, is skipped.
  platform::UniqueHandle refreshEvent;

 private:
  friend void ResetTasks(TaskTracker& tracker);
  std::unique_ptr<TaskList> tasks_;
};

// Updates the list in place: entries keep their positions, new windows are
// added at the end (their icons fetched then, and only then), entries whose
// windows are no longer tasks leave. Repaints the panel when the list
// changed or the foreground window moved since the last painting. Returns
// whether the refresh ran (false: another one was running).
bool RefreshTasks(TaskTracker& tracker);

// After a settings reload: the exceptions are read again on next use, and a
// list that holds entries is replaced by a fresh one.
void ResetTasks(TaskTracker& tracker);

}  // namespace orlo
