// orlo: the action executor. Bar buttons and gesture cells name an action by
// its kind and an optional parameter; RunAction carries it out: the Today
// screen, the bar's popups and task messages (posted to the bar window), taps
// on the system taskbar, suspend and power off, or running a file.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "common/settings/BarButton.h"

namespace orlo {

inline constexpr int kActionToday = 1;             // bring the Today screen forward
inline constexpr int kActionStartMenu = 2;         // post BARMSG_START_MENU to the bar window
inline constexpr int kActionSystemStartMenu = 3;   // tap the system taskbar's top-left corner
inline constexpr int kActionTabbedPanel = 4;       // post BARMSG_TABBED_PANEL
inline constexpr int kActionTaskManager = 5;       // post BARMSG_TASK_MANAGER
inline constexpr int kActionCloseForeground = 6;   // post BARMSG_CLOSE_FOREGROUND
inline constexpr int kActionSuspend = 7;
inline constexpr int kActionPowerOff = 8;
inline constexpr int kActionRunFile = 9;           // ShellExecuteEx of the parameter
inline constexpr int kActionTaskbarClose = 100;    // tap the system taskbar's close button
static_assert(kActionRunFile == common::kActionWithParameter, "the only kind that takes a parameter");

// Runs the action; an unknown kind, or a missing window or parameter,
// does nothing.
void RunAction(int kind, const std::optional<std::wstring>& parameter = std::nullopt);

// The Today screen, foreground and active, when there is one.
void BringTodayForward();

}  // namespace orlo
