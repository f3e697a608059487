// orlo: one running application as the task manager knows it: a row of the
// task lists (icon, window title, program path) with its window, process
// and class.
#pragma once
#include <windows.h>

#include <string>

#include "bar/popup/MenuEntry.h"
#include "bar/tasks/TaskIconCache.h"

namespace orlo {

// Window titles are read into buffers of this length (terminator
// included); class names as platform::ClassNameOf reads them.
inline constexpr int TaskTitleLength = 64;

class TaskEntry;

// Whether the entry's window belongs to the messaging program, whose windows
// are its folders and items, each with an icon and a slot of its own.
bool IsMessagingTask(const TaskEntry& entry);

class TaskEntry : public MenuEntry {
 public:
  TaskEntry() = default;
  // Lets both icons go (the last task holding one destroys it), frees the
  // title, the program path and the class name.
  ~TaskEntry() override;

  // The shared icon below, never fetched here: drawing a row asks the shell
  // nothing.
  HICON GetIcon() const override;
  HICON GetDrawingIcon() override;
  // True while the entry has a window that may be closed: the task list
  // then draws the close mark.
  bool Test() const override;

  // The program's icon (big when the big-icons option is set), shared with
  // the other tasks of the same icon file. It hides MenuEntry::icon, which
  // a task leaves empty.
  SharedIcon icon;
  HWND window = nullptr;
  // Fetched only with big icons, where icon holds the big one.
  SharedIcon smallIcon;
  std::wstring className;
  DWORD processId = 0;
  bool closable = false;
  // Found again by the refresh that is running.
  bool seen = false;
};

}  // namespace orlo
