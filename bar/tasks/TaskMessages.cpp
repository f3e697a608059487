/*
 * Carries out the bar's task commands with or without a panel: a null tracker skips the list
 * refresh and sends task stepping through the z-order. Both closing commands act on the windows
 * first and refresh the panel's list last.
 */
#include "bar/tasks/TaskMessages.h"

#include "bar/commands/ActionExecutor.h"
#include "bar/tasks/TaskClose.h"
#include "bar/tasks/TaskList.h"
#include "platform/OtherWindow.h"
#include "platform/WindowOrder.h"

namespace orlo {

namespace {

constexpr DWORD kSwitchRepeatMs = 2000;

}  // namespace

void CloseForegroundTask(TaskTracker* panelTasks) {
  HWND foreground = GetForegroundWindow();
  if (!foreground || !HasTaskTitle(foreground)) return;
  CloseTaskWindow(foreground);
  RefreshPanelTasks(panelTasks);
}

void SwitchToNextTask(TaskTracker* panelTasks) {
  if (!panelTasks) {
    ZOrderTaskSwitch();
    return;
  }
  const TaskList& tasks = panelTasks->tasks();
  if (tasks.empty()) return;
  const int at = tasks.IndexOf(GetForegroundWindow());
  if (at < 0) {
    platform::BringWindowForward(tasks[0].window);
  } else if (static_cast<size_t>(at) + 1 == tasks.size()) {
    // With three tasks and the last in front, at is 2 and 2 + 1 equals the size, so tasks[at + 1]
    // is never read past the end.
    BringTodayForward();
  } else {
    platform::BringWindowForward(tasks[at + 1].window);
  }
}

void CloseAllTasks(TaskTracker* panelTasks) {
  // Enumerated afresh, so this works without a panel; marking must precede closing.
  TaskList fresh = EnumerateTasks();
  MarkClosableTasks(fresh);
  CloseClosableTasks(fresh);
  RefreshPanelTasks(panelTasks);
}

void RefreshPanelTasks(TaskTracker* panelTasks) {
  if (panelTasks) RefreshTasks(*panelTasks);
}

void ZOrderTaskSwitch() {
  static HWND lastTarget = nullptr;
  static DWORD lastSwitch = 0;
  const DWORD now = GetTickCount();
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is 512
  // ms.
  HWND start = lastTarget && now - lastSwitch <= kSwitchRepeatMs ? lastTarget : GetForegroundWindow();
  HWND next = platform::NextApplicationBelow(start);
  if (next) platform::BringWindowForward(next);
  // A null result is stored too, so the next call starts from the foreground window again.
  lastTarget = next;
  lastSwitch = now;
}

}  // namespace orlo
