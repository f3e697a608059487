// The message protocol of the bar: the numbers every program uses to command
// orlo's hidden bar window (class "Orlo2"), and those delivered to the bar
// items' own windows. Senders find the bar window with
// FindWindowW(kBarWindowClass, nullptr) and post; wParam and lParam are 0
// unless a comment says otherwise.
#pragma once

#include "common/WindowNames.h"

// Messages of the bar window.
inline constexpr unsigned BARMSG_TASK_MANAGER = 11024;      // open the task manager, or close the open popup
inline constexpr unsigned BARMSG_CLOSE_FOREGROUND = 11025;  // close the foreground application
inline constexpr unsigned BARMSG_START_MENU = 11026;        // open the start menu, or close the open popup
inline constexpr unsigned BARMSG_TABBED_PANEL = 11027;      // open the tabbed panel, or close the open popup
inline constexpr unsigned BARMSG_NEXT_TASK = 11028;         // bring the next task forward
inline constexpr unsigned BARMSG_CLOSE_ALL = 11029;         // close every task that may be closed
inline constexpr unsigned BARMSG_REFRESH_TASKS = 11031;     // refresh the task list (sent)
inline constexpr unsigned BARMSG_GO_TODAY = 11034;          // bring the Today screen forward
inline constexpr unsigned BARMSG_WALLPAPER_CHANGED = 11035;  // registry notification: the Today wallpaper
inline constexpr unsigned BARMSG_TASKSWITCH_CHANGED = 11124;  // registry notification: recent programs
inline constexpr unsigned BARMSG_FILE_CHANGED = 0x8101;     // shell file change; lParam = the record

// WM_SETTINGCHANGE with this wParam reloads the whole configuration.
inline constexpr unsigned RELOAD_SETTINGS = 2;

// WM_COMMAND identifier that ends orlo, wherever it is posted.
inline constexpr unsigned CMD_EXIT = 1002;

// Messages of the task panel's window.
inline constexpr unsigned PANELMSG_SMS_CHANGED = 2024;
inline constexpr unsigned PANELMSG_EMAIL_CHANGED = 2025;
inline constexpr unsigned PANELMSG_PHONE_CHANGED = 2026;
inline constexpr unsigned PANELMSG_REFRESH_TASKS = 2027;
inline constexpr unsigned PANELMSG_SHOW_UPDATE = 11032;
inline constexpr unsigned PANELMSG_UPDATE_FOUND = 11033;

// Messages of the battery indicator's window.
inline constexpr unsigned INDMSG_BATTERY_CHANGED = 2024;   // "Main", upper 16 bits changed
inline constexpr unsigned INDMSG_CHARGING_CHANGED = 2025;  // "Main", lower 16 bits changed
