// orlo: what the bar window's task messages do: close the foreground
// application, step to the next task, close every task that may be closed,
// refresh the panel's list. The task panel's list is used when there is one;
// without it the bar works from the windows' z-order.
#pragma once
#include <windows.h>

namespace orlo {

class TaskTracker;

// Closes the foreground window when it has a title.
void CloseForegroundTask(TaskTracker* panelTasks);
// The task after the foreground one in the panel's list (the Today screen
// after the last); without a list, the next titled window of another
// program in the z-order.
void SwitchToNextTask(TaskTracker* panelTasks);
// Closes every task whose program may be closed and pushes back the system
// windows that cannot be.
void CloseAllTasks(TaskTracker* panelTasks);
void RefreshPanelTasks(TaskTracker* panelTasks);

// The switch used without a task panel. Repeated within two seconds it
// steps on from the window it chose last, before the foreground change
// has happened.
void ZOrderTaskSwitch();

}  // namespace orlo
