// orlo: the task panel, the main bar item. Laid over the system taskbar at
// the "TaskManager" rectangle, it carries the bar buttons (left group from
// the panel's left edge, right group ending at its right edge) and, between
// them, one slot per running task with the task's icon. The windows of one
// process share a slot that shows their number; the foreground task's slot
// is highlighted.
//
// Stylus: a tap on a button runs its tap action, a hold its hold action; a
// tap on a task icon brings the task forward, a hold closes it (or pushes a
// window that may not be closed to the back). The panel keeps the task list
// and refreshes it on timer 200 every 4 seconds at most.
//
// The task manager popup opens from a tap on the panel (bar message 11024)
// with every task, and from a release on a shared slot with that process's
// windows; the panel keeps the one content at a time. The notification and
// download buttons act through the panel's notification state (bar/notify):
// its registry watches post to the panel's window, timer 200 also drives
// the daily update check.
//
// A drag down from the panel by more than a twentieth of the screen height
// opens the gesture grid (bar/gesture); the stylus moves its selection, and
// the release runs the selected cell's action, or opens the chooser for a
// cell without one or one held until it showed "Change".
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bar/commands/CommandButton.h"
#include "bar/commands/PanelCommands.h"
#include "bar/gesture/GestureActions.h"
#include "bar/gesture/GestureGrid.h"
#include "bar/items/BarItem.h"
#include "bar/notify/PanelNotifications.h"
#include "bar/popup/ViewStack.h"
#include "bar/taskpopup/TaskListView.h"
#include "bar/tasks/TaskList.h"
#include "common/OptionBits.h"

namespace common {
class BarButton;
}

namespace orlo {

inline constexpr UINT_PTR kTaskPanelTimer = 200;
inline constexpr UINT kTaskPanelTimerMs = 4000;

// A bar button where the panel shows it, in the panel's client coordinates.
struct PlacedButton {
  const common::BarButton* button = nullptr;
  RECT rect{};
};

struct ButtonLayout {
  std::vector<PlacedButton> buttons;  // visible ones, left group first, in list order
  int leftWidth = 0;
  int rightWidth = 0;
};

// One task icon on the panel.
struct TaskSlot {
  size_t entry = 0;       // the task list position of its first window
  DWORD processId = 0;
  int windows = 1;        // windows of the process it stands for
  bool shared = false;    // stands for all windows of its process
  int x = 0;
  int width = 0;
};

class TaskPanel : public BarItem {
 public:
  // Records the system windows and takes the first task list; settings
  // built from now on make the built-in buttons that carry the
  // notification state.
  TaskPanel();
  // Stops the timer; then the base removes the window.
  ~TaskPanel() override;

  // Creates the window and lets the task list repaint it.
  bool Create(HINSTANCE instance, bool show, const RECT& rect) override;
  // Stores the skin, starts the notification state and timer 200, and
  // makes the command buttons.
  void AttachSkin(common::Skin* skin) override;
  void DrawContent(HDC dc, const RECT& rect) override;
  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  // A tap on the panel as a whole (bar message 11024 gives (1, 1)): the
  // task list is brought up to date and the task manager popup opens with
  // it at the panel's right edge below the system taskbar.
  void Tap(HWND window, int x, int y) override;
  // 202 closes every task that may be closed, 203 every one but the
  // foreground window; those that may not are pushed back.
  void Command(HWND window, WPARAM wParam, LPARAM lParam) override;
  void Timer(HWND window, UINT_PTR timerId, LPARAM lParam) override;
  void StylusDown(HWND window, WPARAM wParam, LPARAM lParam) override;
  void StylusUp(HWND window, WPARAM wParam, LPARAM lParam) override;
  // A drag down opens the gesture grid once per press; while it is open the
  // stylus moves its selection.
  void StylusMove(HWND window, WPARAM wParam, LPARAM lParam) override;

  TaskTracker& Tasks() { return tasks_; }
  PanelNotifications& Notifications() { return notifications_; }
  // After a settings reload (the buttons are new objects): forgets the
  // pressed button, fills the new notification button's counters and shows
  // the new buttons; the task manager's command buttons are made again, its
  // content at the next opening.
  void LayOut();

  // Makes the task manager content for the tasks (closing and destroying
  // the previous one) and shows it at the screen point. While a menu or
  // dialog of the bar is open the content in use is kept (its code may be
  // waiting below that loop): the task manager is asked for again, with
  // every task, once the loop has ended.
  void OpenTaskPopup(TaskRows tasks, POINT at);
  // The task manager content made last, or null.
  ViewStack* TaskPopup() const { return taskPopup_.get(); }
  const CommandButtonList& CommandButtons() const { return commandButtons_; }
  GestureGrid& Gestures() { return gestureGrid_; }
  GestureActions& GestureCells() { return gestureActions_; }

  // The layout as painting and hit testing use it now.
  ButtonLayout Buttons() const;
  std::vector<TaskSlot> Slots() const;
  // The button or the task (its list entry) under a client point, or null.
  const common::BarButton* ButtonAt(POINT point) const;
  const TaskSlot* SlotAt(const std::vector<TaskSlot>& slots, POINT point) const;
  TaskEntry* TaskAt(POINT point);

 private:
  SIZE ClientSize() const;
  // The pressed button when it is still one of the settings' buttons.
  const common::BarButton* Pressed() const;
  void DrawButtons(HDC dc, const ButtonLayout& layout, int height) const;
  void DrawSlot(HDC dc, const TaskSlot& slot, HWND foreground, DWORD foregroundProcess, int height) const;
  void HoldTask(HWND task);
  // The gesture grid over the settings' gesture map, with contact photos
  // made for its cell size unless icons are hidden.
  void OpenGestures();
  // The release on the grid's selected cell: its action runs, or the
  // chooser assigns one (and the settings are saved).
  void ReleaseOnGesture(HWND window, int cell, POINT up);
  void CloseAll(HWND except, bool refresh);
  // Tells the content it is closed and destroys it.
  void DropTaskPopup();
  // The system commands for the task manager, as the settings show them
  // now, with their images; none without a skin or a window.
  void BuildCommandList();

  TaskTracker tasks_;
  POINT downPoint_{};
  const common::BarButton* pressed_ = nullptr;
  HWND taskAtDown_ = nullptr;
  UINT_PTR timer_ = 0;
  PanelNotifications notifications_;  // before the popup, whose rows show its entries
  CommandButtonList commandButtons_;
  std::unique_ptr<ViewStack> taskPopup_;
  GestureActions gestureActions_;
  GestureGrid gestureGrid_;  // after the actions it draws
  bool gestureOpened_ = false;  // the grid opened during this press
};

// The icon the panel draws for a task (the small one when big icons are
// on), or null when it has none.
HICON PanelIcon(const TaskEntry& entry);

}  // namespace orlo
