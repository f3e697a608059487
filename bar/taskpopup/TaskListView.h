// orlo: the task manager's list of running programs, the middle of its
// popup. Each row is a task with its icon and title; a task that may be
// closed has a close mark at the row's right end. A tap switches to the
// task, a tap on the close mark (or the Right key) closes it, a hold offers
// the exception commands; Left closes the popup.
//
// The rows share the task list's entries: a refresh of the list while the
// popup is open (an entry leaving it, or the whole list replaced after a
// reload) leaves every row valid until the popup is closed and the rows are
// let go.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "bar/popup/ScrollView.h"
#include "bar/tasks/TaskEntry.h"

namespace orlo {

// Identifiers of the task list's context menu.
inline constexpr UINT kTaskMenuUseBackgroundImage = 11;
inline constexpr UINT kTaskMenuQuit = 205;
inline constexpr UINT kTaskMenuAddException = 207;
inline constexpr UINT kTaskMenuRemoveException = 222;

// The Right key waits this long for the closed window to go, and once
// more the second time when it is still there.
inline constexpr DWORD kCloseFirstWaitMs = 200;
inline constexpr DWORD kCloseSecondWaitMs = 300;

using TaskRows = std::vector<std::shared_ptr<TaskEntry>>;

class TaskListView : public ScrollView {
 public:
  explicit TaskListView(common::Skin* skin = nullptr);

  // Lets the rows go.
  void OnClosed() override;
  int GetRowCount() override { return static_cast<int>(rows.size()); }
  MenuEntry* GetRow(int index) override;
  // Wide enough for the widest title and, beside it, the close mark.
  SIZE GetPreferredSize() override;
  // Icon, title and, for a task that may be closed, the close mark; the
  // title ends before the mark.
  void DrawRow(HDC dc, MenuEntry& entry, const RECT& row) override;
  void DrawRowMark(HDC dc, const RECT& row) override;
  // Closes the popup.
  bool OnLeft() override;
  // Closes the selected task; see CloseSelected.
  bool OnRight() override;
  // The popup closes and the selected task comes forward.
  void Activate() override;
  // The exception commands for the selected task, the menu look and quit.
  void ShowContextMenu(int x, int y) override;
  void OnEnterForward() override;
  void OnEnterBackward() override;
  // A tap on the close mark of the selected row closes its task and the
  // popup, and has the bar refresh its tasks.
  bool IsHotSpot(int x, int y) override;

  // The Right key: asks the selected task to close and waits up to 500 ms
  // for its window to go. A task that went leaves the rows (the selection
  // stays in them), the panel refreshes its list and, with
  // closePopupAfterClose, the popup closes. A task that stays is still
  // listed and selected. True when a row left.
  bool CloseSelected();
  // Sets the rows and the content height from them.
  void SetRows(TaskRows newRows);
  TaskEntry* SelectedEntry() const;

  TaskRows rows;
  bool showCloseMark = true;
  // The task panel's window: told to refresh its list after a close.
  HWND refreshTarget = nullptr;
  bool closePopupAfterClose = true;

 private:
  void UpdateContentHeight();
  // The panel refreshes its list (a task closed, or the exceptions changed).
  void RefreshPanel();
};

}  // namespace orlo
