// orlo: the exception commands of the task manager.
#include "bar/tasks/ExceptionDialog.h"

#include "bar/popup/PopupHost.h"
#include "bar/tasks/ExceptionList.h"
#include "bar/tasks/TaskEntry.h"

namespace orlo {

namespace {

void CloseTaskPopup() {
  // Posted: the popup may be the one whose menu led here.
  if (HWND popup = FindWindowW(kPopupWindowClass, nullptr)) PostMessageW(popup, kPopupCloseMessage, 0, 0);
}

}  // namespace

bool AddException(const TaskEntry& task, HWND owner) {
  std::optional<uint32_t> flags = AskExceptionFlags(owner);
  if (!flags) return false;
  bool added = task.command && GetExceptionList().Add({*task.command, *flags});
  if (added) SaveExceptionList();
  CloseTaskPopup();
  return added;
}

bool RemoveException(const TaskEntry& task) {
  int index = task.command ? FindExceptionIndex(*task.command) : -1;
  if (index >= 0) {
    GetExceptionList().RemoveAt(static_cast<size_t>(index));
    SaveExceptionList();
  }
  CloseTaskPopup();
  return index >= 0;
}

}  // namespace orlo
