// orlo: task enumeration and the refresh of the task list in place.
#include "bar/tasks/TaskList.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "bar/core/AppState.h"
#include "bar/tasks/ExceptionList.h"
#include "bar/tasks/TaskClose.h"
#include "bar/tasks/TaskIconCache.h"
#include "common/settings/Settings.h"
#include "platform/OtherWindow.h"
#include "platform/ProcessImage.h"
#include "platform/SpecialFolders.h"
#include "platform/SystemWindows.h"

namespace orlo {

namespace {

bool BigIconsOn() {
  const auto& options = common::GetSettings().barOptions;
  return options && (options->Options & kOptionBigMenuIcons);
}

// The folder above the programs folder: the programs folder's path cut
// before its last backslash.
std::wstring FolderAbovePrograms() {
  std::wstring programs = platform::SpecialFolderPath(platform::kFolderPrograms);
  size_t last = programs.rfind(L'\\');
  return last == std::wstring::npos ? std::wstring() : programs.substr(0, last);
}

// A window of the messaging program gets the icon of the Start Menu
// shortcut named like the window.
std::wstring IconPathOf(const TaskEntry& entry) {
  const std::wstring& path = *entry.command;
  if (!IsMessagingTask(entry)) return path;
  return FolderAbovePrograms() + L"\\" + entry.text + L".lnk";
}

// The program file of the entry's process. A window of the same process
// that the running pass has found already names it: that window still
// exists, so its process is the one its entry was made for.
std::wstring ProgramPathOf(const TaskEntry& entry, const TaskEntry* sameProcess) {
  if (sameProcess && sameProcess->seen && sameProcess->command && !sameProcess->command->empty())
    return *sameProcess->command;
  return platform::ProcessImagePath(entry.processId);
}

void FetchProgramAndIcons(TaskEntry& entry, const TaskEntry* sameProcess, bool bigIcons) {
  entry.command = ProgramPathOf(entry, sameProcess);
  // A program that cannot be named has no icon (the shell would give the
  // icon of some folder for an empty path).
  if (entry.command->empty()) return;
  // Windows of one program share its icons: fetched once, while any of its
  // tasks holds them.
  std::wstring iconPath = IconPathOf(entry);
  TaskIconCache& icons = TaskIcons();
  entry.icon = icons.Get(iconPath, bigIcons ? ShellIconSize::kBig : ShellIconSize::kSmall);
  if (bigIcons) entry.smallIcon = icons.Get(iconPath, ShellIconSize::kSmall);
}

// One pass of the enumeration over the top-level windows into a list.
class TaskEnumeration {
 public:
  TaskEnumeration(TaskList& list, const SystemWindows& systemWindows)
      : list_(list), systemWindows_(systemWindows), bigIcons_(BigIconsOn()) {}

  void Run() { EnumWindows(&TaskEnumeration::Callback, reinterpret_cast<LPARAM>(this)); }
  // Whether an entry left the list during the pass (replaced by a window
  // with an OK button).
  bool removedAny() const { return removedAny_; }

 private:
  static BOOL CALLBACK Callback(HWND window, LPARAM self) {
    reinterpret_cast<TaskEnumeration*>(self)->Consider(window);
    return TRUE;  // a window that is no task never ends the pass
  }

  void Consider(HWND window) {
    if (systemWindows_.Contains(window) || !IsWindowVisible(window) || GetParent(window)) return;
    // Checked before the known windows, so a window that became owned
    // leaves the list at this refresh.
    if (GetWindow(window, GW_OWNER)) return;
    if (TaskEntry* known = list_.Find(window)) {
      known->seen = true;
      return;
    }
    if (protected_.Contains(window)) return;
    DWORD processId = 0;
    if (!GetWindowThreadProcessId(window, &processId)) return;

    // A program that shows a window with an OK button is listed by that
    // window only.
    int sameProcess = list_.IndexOfProcess(processId);
    bool replaces = false;
    if (sameProcess >= 0) {
      const TaskEntry& first = list_[static_cast<size_t>(sameProcess)];
      bool firstHasOk = HasOkButton(first.window);
      if (HasOkButton(window)) {
        // Of two windows with OK buttons the one this pass found first (the
        // upper one) stays; otherwise each would take the other's place at
        // every refresh.
        if (firstHasOk && first.seen) return;
        replaces = true;
      } else if (firstHasOk) {
        return;
      }
    }
    // The title is checked before anything is replaced: a window that is
    // not listed must not take another's place.
    std::wstring title = platform::WindowTitle(window, TaskTitleLength);
    if (title.empty()) return;
    const TaskEntry* sibling = sameProcess >= 0 ? &list_[static_cast<size_t>(sameProcess)] : nullptr;
    TaskList::EntryPtr entry = MakeEntry(window, processId, std::move(title), sibling);
    if (!entry) return;
    if (replaces) {
      list_.RemoveAt(static_cast<size_t>(sameProcess));
      removedAny_ = true;
    }
    list_.Append(std::move(entry));
  }

  TaskList::EntryPtr MakeEntry(HWND window, DWORD processId, std::wstring title, const TaskEntry* sameProcess) {
    try {
      auto entry = std::make_shared<TaskEntry>();
      entry->window = window;
      entry->text = std::move(title);
      entry->className = platform::ClassNameOf(window);
      entry->processId = processId;
      entry->seen = true;
      MeasureRow(*entry);
      FetchProgramAndIcons(*entry, sameProcess, bigIcons_);
      entry->closable = ProgramMayClose(*entry->command);
      return entry;
    } catch (const std::bad_alloc&) {
      return nullptr;  // skipped now, tried again at the next refresh
    }
  }

  TaskList& list_;
  const SystemWindows& systemWindows_;
  ProtectedWindows protected_;
  bool bigIcons_;
  bool removedAny_ = false;
};

// Entries whose windows the pass did not find leave; the others are made
// ready for the next pass. True when any left.
bool DropUnseen(TaskList& list) {
  bool removed = false;
  for (size_t i = list.size(); i-- > 0;) {
    if (!list[i].seen) {
      list.RemoveAt(i);
      removed = true;
    } else {
      list[i].seen = false;
    }
  }
  return removed;
}

// Clears the busy flag however the refresh ends.
class BusyScope {
 public:
  explicit BusyScope(HANDLE event) : event_(event) {
    if (event_) SetEvent(event_);
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  ~BusyScope() {
    if (event_) ResetEvent(event_);
  }

 private:
  HANDLE event_;
};

}  // namespace

TaskEntry* TaskList::Find(HWND window) const {
  int index = IndexOf(window);
  return index < 0 ? nullptr : entries_[static_cast<size_t>(index)].get();
}

int TaskList::IndexOf(HWND window) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->window == window) return static_cast<int>(i);
  return -1;
}

int TaskList::IndexOfProcess(DWORD processId) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->processId == processId) return static_cast<int>(i);
  return -1;
}

void TaskList::RemoveAt(size_t index) {
  if (index < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

SystemWindows SystemWindows::Find() {
  return {platform::FindSystemTaskbar(), platform::FindTodayWindow(),
          FindWindowW(platform::kInputPanelButtonClass, nullptr)};
}

TaskList EnumerateTasks(const SystemWindows& systemWindows) {
  TaskList list;
  TaskEnumeration(list, systemWindows).Run();
  // A fresh list is handed out as found, not marked for a refresh.
  for (size_t i = 0; i < list.size(); ++i) list[i].seen = false;
  return list;
}

TaskTracker::TaskTracker(HWND panelWindow_)
    : panelWindow(panelWindow_),
      systemWindows(SystemWindows::Find()),
      refreshEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      tasks_(std::make_unique<TaskList>()) {
  RefreshTasks(*this);
}

bool RefreshTasks(TaskTracker& tracker) {
  HANDLE busy = tracker.refreshEvent.get();
  if (busy && WaitForSingleObject(busy, 0) == WAIT_OBJECT_0) return false;
  TaskList& list = tracker.tasks();
  size_t countBefore = list.size();
  BusyScope scope(busy);
  TaskEnumeration pass(list, tracker.systemWindows);
  pass.Run();
  bool removed = DropUnseen(list) || pass.removedAny();
  bool foregroundMoved = tracker.paintedForeground && tracker.paintedForeground != GetForegroundWindow();
  if ((removed || list.size() != countBefore || foregroundMoved) && tracker.panelWindow)
    InvalidateRect(tracker.panelWindow, nullptr, FALSE);
  tracker.lastRefresh = GetTickCount();
  return true;
}

void ResetTasks(TaskTracker& tracker) {
  DropExceptionList();
  if (tracker.tasks_->empty()) return;
  // Entries still shared by an open popup live on until it lets them go.
  // The old entries hold their icons until the new list has been made, so
  // a program still running takes them from the icon cache again rather
  // than from the shell.
  std::unique_ptr<TaskList> old = std::exchange(tracker.tasks_, std::make_unique<TaskList>());
  RefreshTasks(tracker);
}

}  // namespace orlo
