// orlo: the task manager popup's content (see TaskPopup.h).
#include "bar/taskpopup/TaskPopup.h"

#include "bar/commands/CommandButtonRow.h"
#include "bar/tasks/ExceptionList.h"
#include "common/OptionBits.h"
#include "common/settings/Settings.h"
#include "platform/OtherWindow.h"

namespace orlo {

namespace {

// The title the window has now; a window without one keeps the last.
void RefreshTitle(TaskEntry& task) {
  std::wstring title = platform::WindowTitle(task.window, TaskTitleLength);
  if (title.empty() || title == task.text) return;
  task.text = std::move(title);
  MeasureRow(task);
}

// The program running the task's window. A window stays with the process
// that made it for its whole life, and the list drops an entry once its
// window has gone, so the program the entry names is the one running it:
// no further question to the system per task (the close itself looks the
// window's process up again).
const std::wstring& CurrentProgramOf(const TaskEntry& task) {
  static const std::wstring none;
  return task.command ? *task.command : none;
}

bool CommandsAsList() {
  const auto& options = common::GetSettings().barOptions;
  return options && (options->Options & kOptionCommandButtonsAsList);
}

std::unique_ptr<CommandButtonRow> MakeCommandRow(common::Skin* skin, const CommandButtonList& buttons) {
  std::unique_ptr<CommandButtonRow> row = CommandsAsList() ? std::make_unique<LabelledCommandList>(skin)
                                                           : std::make_unique<CommandButtonRow>(skin);
  row->SetItems(skin, &buttons);
  return row;
}

std::unique_ptr<CommandButtonRow> MakeMessageRow(common::Skin* skin, const std::vector<CommandButton*>& entries) {
  auto row = std::make_unique<CommandButtonRow>(skin);
  row->topLine = false;
  row->bottomLine = true;
  row->SetEntries(skin, entries);
  return row;
}

}  // namespace

void FillTaskRows(TaskListView& view, const TaskRows& tasks) {
  TaskRows rows;
  rows.reserve(tasks.size());
  for (const auto& task : tasks) {
    const Exception* exception = FindException(task->command.value_or(L""));
    if (exception && !(exception->flags & EXC_SHOW_IN_POPUP)) continue;
    const bool processFree = !FindException(CurrentProgramOf(*task));
    task->closable = processFree || (exception && (exception->flags & EXC_CLOSE));
    rows.push_back(task);
  }
  view.SetRows(std::move(rows));
}

std::unique_ptr<ViewStack> BuildTaskPopup(const TaskPopupParts& parts, const TaskRows& tasks) {
  auto stack = std::make_unique<ViewStack>(parts.skin);
  auto list = std::make_unique<TaskListView>(parts.skin);
  list->refreshTarget = parts.panelWindow;
  for (const auto& task : tasks) RefreshTitle(*task);
  FillTaskRows(*list, tasks);
  stack->SetChild(ViewStack::kMiddle, std::move(list));
  if (parts.commandButtons) stack->SetChild(ViewStack::kBottom, MakeCommandRow(parts.skin, *parts.commandButtons));
  if (parts.newMessages) stack->SetChild(ViewStack::kTop, MakeMessageRow(parts.skin, *parts.newMessages));
  stack->maxWidth = common::GetSettings().maxWidthTaskMenu;
  return stack;
}

TaskListView* TaskListOf(ViewStack& content) {
  return dynamic_cast<TaskListView*>(content.Child(ViewStack::kMiddle));
}

TaskRows AllTasks(const TaskList& list) {
  TaskRows rows;
  rows.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) rows.push_back(list.Share(i));
  return rows;
}

TaskRows WindowsOfProcess(const TaskList& list, DWORD processId) {
  TaskRows rows;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].processId == processId) rows.push_back(list.Share(i));
  return rows;
}

}  // namespace orlo
