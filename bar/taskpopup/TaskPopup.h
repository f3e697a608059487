// orlo: the task manager popup, made afresh at each opening: a stack of an
// optional row of new-message entries on top, the list of running tasks in
// the middle (with the focus) and the row of system commands at the bottom
// (as a labelled list when the general options say so).
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "bar/commands/CommandButton.h"
#include "bar/popup/ViewStack.h"
#include "bar/taskpopup/TaskListView.h"
#include "bar/tasks/TaskList.h"

namespace common {
class Skin;
}

namespace orlo {

// What the popup is made from; every pointer must outlive the content.
struct TaskPopupParts {
  // The task panel's window, which refreshes its list after a close.
  HWND panelWindow = nullptr;
  common::Skin* skin = nullptr;
  // The system commands (the task panel's list), or null for no row.
  const CommandButtonList* commandButtons = nullptr;
  // The new-message entries, in order; null when the notification button is
  // not shown (no top row). An empty list gives an empty top row.
  const std::vector<CommandButton*>* newMessages = nullptr;
};

// The popup's content for the tasks (in list order). Each task's title is
// read again from its window first.
std::unique_ptr<ViewStack> BuildTaskPopup(const TaskPopupParts& parts, const TaskRows& tasks);

// The task list view of a content BuildTaskPopup made, or null.
TaskListView* TaskListOf(ViewStack& content);

// The view's rows from the tasks, in order: a task whose program's
// exception does not list it in the popup is left out; each task's closable
// flag says whether its close mark is drawn.
void FillTaskRows(TaskListView& view, const TaskRows& tasks);

// Every task of the list, and the windows of one process, in list order.
TaskRows AllTasks(const TaskList& list);
TaskRows WindowsOfProcess(const TaskList& list, DWORD processId);

}  // namespace orlo
