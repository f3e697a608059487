// orlocfg: the two dialogs of the Taskmanager page: "Exceptions" (165),
// the task manager's exception list with a check box per flag, and
// "Gesture map" (160), the rows of the gesture grid and its icons.
#pragma once
#include <windows.h>

#include <string>

#include "common/exceptions/ExceptionList.h"
#include "config/frame/ConfigApp.h"

namespace config {

// Modal; on OK the list holds the exceptions left, in their order, with
// the flags ticked, and the ones added at its end; on Cancel it is left as
// it was. Nothing is written here.
bool EditExceptions(ConfigApp& app, HWND owner, common::ExceptionList& list);

// The same on the exception file at the path: its list is shown and, on OK,
// written back at once. When the write fails the user is told and the
// dialog stays open with the edits, to be confirmed again or cancelled.
// True when the file was written.
bool EditExceptionFile(ConfigApp& app, HWND owner, const std::wstring& path);

// Modal; rows 1 to 3. On OK both values hold what was chosen; a number of
// rows outside 1 to 3 is refused and the dialog stays open.
bool EditGestureMap(ConfigApp& app, HWND owner, int& rows, bool& hideIcons);

}  // namespace config
