// orlo: the task manager's list of running programs (see TaskListView.h).
#include "bar/taskpopup/TaskListView.h"

#include <algorithm>

#include "bar/commands/CommandButtonRow.h"
#include "bar/core/AppState.h"
#include "bar/core/ModalLoop.h"
#include "bar/popup/CloseMark.h"
#include "bar/tasks/ExceptionDialog.h"
#include "bar/tasks/ExceptionList.h"
#include "bar/tasks/TaskClose.h"
#include "common/BarMessages.h"
#include "common/TextIds.h"
#include "common/lang/LangTable.h"
#include "common/settings/Settings.h"
#include "platform/Handles.h"
#include "platform/OtherWindow.h"

namespace orlo {

namespace {

const std::wstring& Text(int number) { return common::GetLangTable().GetText(number); }

// The bar's own window: the one this process made, else the first of its
// class.
HWND BarWindow() { return App().barWindow ? App().barWindow : FindWindowW(kBarWindowClass, nullptr); }

void PostToBar(UINT message, WPARAM wParam = 0) {
  if (HWND bar = BarWindow()) platform::PostMessageAnywhere(bar, message, wParam, 0);
}

// The menu of the exception commands, the look of menus and quit.
platform::UniqueMenu BuildContextMenu(bool hasException) {
  platform::UniqueMenu menu(CreatePopupMenu());
  platform::UniqueMenu look(CreatePopupMenu());
  if (!menu || !look) return {};
  if (hasException)
    AppendMenuW(menu.get(), MF_STRING, kTaskMenuRemoveException, Text(common::kTextRemoveException).c_str());
  else
    AppendMenuW(menu.get(), MF_STRING, kTaskMenuAddException, Text(common::kTextAddException).c_str());
  AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  const bool customColours = common::GetSettings().GetCustomColorsInMenu();
  AppendMenuW(look.get(), MF_STRING | (customColours ? 0 : MF_CHECKED), kTaskMenuUseBackgroundImage,
              Text(common::kTextUseBackgroundImage).c_str());
  AppendMenuW(look.get(), MF_SEPARATOR, 0, nullptr);
  // The main menu destroys the submenu once it holds it.
  if (AppendMenuW(menu.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(look.get()), Text(common::kTextViewMenu).c_str()))
    look.release();
  AppendMenuW(menu.get(), MF_STRING, kTaskMenuQuit, Text(common::kTextExit).c_str());
  return menu;
}

}  // namespace

TaskListView::TaskListView(common::Skin* skin) : ScrollView(skin) { wrap = false; }

void TaskListView::OnClosed() {
  rows.clear();
  contentHeight = 0;
  ScrollView::OnClosed();
}

MenuEntry* TaskListView::GetRow(int index) {
  return index >= 0 && index < GetRowCount() ? rows[static_cast<size_t>(index)].get() : nullptr;
}

TaskEntry* TaskListView::SelectedEntry() const {
  return selection >= 0 && selection < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(selection)].get()
                                                                      : nullptr;
}

void TaskListView::SetRows(TaskRows newRows) {
  rows = std::move(newRows);
  UpdateContentHeight();
}

void TaskListView::UpdateContentHeight() {
  contentHeight = 0;
  for (const auto& row : rows) contentHeight += row->height;
}

SIZE TaskListView::GetPreferredSize() {
  SIZE size = ScrollView::GetPreferredSize();
  if (!showCloseMark) return size;
  int mark = 0;
  for (const auto& row : rows)
    if (row->Test()) mark = std::max(mark, row->height);
  size.cx += mark;
  return size;
}

void TaskListView::DrawRow(HDC dc, MenuEntry& entry, const RECT& row) {
  const int height = row.bottom - row.top;
  if (HICON icon = entry.GetDrawingIcon()) DrawIconEx(dc, row.left + 4, row.top + 1, icon, 0, 0, 0, nullptr, DI_NORMAL);
  const bool marked = showCloseMark && entry.Test();
  if (marked) DrawRowMark(dc, row);
  RECT text{row.left + height + 6, row.top, row.right - (marked ? height : 0), row.bottom};
  const std::wstring& label = entry.GetText();
  DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &text,
            DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// In the colour the row's text has: the menu text colour, and on the
// selected row the selected text colour, so the mark stays as clear as
// the title on the selection's background.
void TaskListView::DrawRowMark(HDC dc, const RECT& row) {
  if (showCloseMark) DrawCloseMark(dc, row, GetTextColor(dc));
}

bool TaskListView::OnLeft() {
  ClosePopup();
  return true;
}

bool TaskListView::OnRight() { return showCloseMark && CloseSelected(); }

bool TaskListView::CloseSelected() {
  const std::shared_ptr<TaskEntry> task =
      SelectedEntry() ? rows[static_cast<size_t>(selection)] : std::shared_ptr<TaskEntry>();
  if (!task) return false;
  // A task that may not be closed is not waited for.
  if (!CloseTaskWindow(task->window)) return false;
  Sleep(kCloseFirstWaitMs);
  if (IsWindow(task->window)) Sleep(kCloseSecondWaitMs);
  if (IsWindow(task->window)) return false;

  auto at = std::find(rows.begin(), rows.end(), task);
  if (at != rows.end()) rows.erase(at);
  UpdateContentHeight();
  if (selection >= GetRowCount()) selection = GetRowCount() - 1;
  if (offsetY < 0 && offsetY + contentHeight < ViewHeight()) offsetY = std::min(0, ViewHeight() - contentHeight);
  Repaint();
  RefreshPanel();
  if (closePopupAfterClose) ClosePopup();
  return true;
}

void TaskListView::Activate() {
  if (!SelectedEntry()) return;
  const std::shared_ptr<TaskEntry> task = rows[static_cast<size_t>(selection)];
  if (!IsWindow(task->window)) return;  // gone: nothing to show
  // Closed before the task comes forward: destroyed after it, the popup
  // would take the foreground with it and leave no window in front.
  ClosePopup();
  platform::ActivateWindow(task->window);
}

void TaskListView::RefreshPanel() {
  if (refreshTarget) platform::PostMessageAnywhere(refreshTarget, PANELMSG_REFRESH_TASKS, 0, 0);
}

void TaskListView::ShowContextMenu(int x, int y) {
  if (!SelectedEntry()) return;
  // Kept for the commands below: closing the popup lets the rows go.
  const std::shared_ptr<TaskEntry> task = rows[static_cast<size_t>(selection)];
  const bool hasException = FindExceptionIndex(task->command.value_or(L"")) >= 0;
  platform::UniqueMenu menu = BuildContextMenu(hasException);
  if (!menu) return;
  POINT at{x, y};
  if (window) ClientToScreen(window, &at);
  UINT command = 0;
  {
    const ModalLoopScope menuLoop;
    command = static_cast<UINT>(TrackPopupMenuEx(menu.get(), TPM_RETURNCMD, at.x, at.y, window, nullptr));
  }
  switch (command) {
    case kTaskMenuAddException:
      // The dialog takes the activation, which would close the popup under
      // it: the popup goes first.
      ClosePopup();
      if (AddException(*task, nullptr)) RefreshPanel();
      break;
    case kTaskMenuRemoveException:
      if (RemoveException(*task)) RefreshPanel();
      break;
    case kTaskMenuUseBackgroundImage:
      ClosePopup();
      SwitchCustomColorsInMenu(GetAppearance());
      break;
    case kTaskMenuQuit:
      PostToBar(WM_COMMAND, CMD_EXIT);
      break;
  }
}

void TaskListView::OnEnterForward() {
  if (rows.empty()) return;
  selection = 0;
  offsetY = 0;
  Repaint();
}

void TaskListView::OnEnterBackward() {
  if (rows.empty()) return;
  selection = GetRowCount() - 1;
  offsetY = std::min(0, ViewHeight() - contentHeight);
  Repaint();
}

bool TaskListView::IsHotSpot(int x, int) {
  TaskEntry* selected = SelectedEntry();
  if (!showCloseMark || !selected || !selected->closable) return false;
  const RECT row = GetSelectedRowRect();
  const int height = row.bottom - row.top;
  if (!(x > row.right - height && x < row.right)) return false;
  const std::shared_ptr<TaskEntry> task = rows[static_cast<size_t>(selection)];
  CloseTaskWindow(task->window);
  ClosePopup();
  PostToBar(BARMSG_REFRESH_TASKS);
  return true;
}

}  // namespace orlo
