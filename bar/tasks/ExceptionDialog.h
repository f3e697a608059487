// orlo: adding and removing a task's exception from the task manager, with
// the dialog "Add in exceptions" (common/dialogs/SmallDialogs.h). Both store
// the list at once and close the open popup.
#pragma once
#include <windows.h>

#include "common/dialogs/SmallDialogs.h"

namespace orlo {

class TaskEntry;

// Runs the dialog modally; the flags chosen, or nothing when it was
// cancelled or could not be shown.
using common::AskExceptionFlags;

// Runs the dialog; on OK appends an exception for the task's program with
// the chosen flags and saves the list. True when an exception was added (a
// task without a program path gets none).
bool AddException(const TaskEntry& task, HWND owner);

// Removes the exception of the task's program and saves the list. True when
// there was one.
bool RemoveException(const TaskEntry& task);

}  // namespace orlo
