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

// A diagnostic, outside the protocol: tests and benchmarks send it (with
// SendMessageTimeoutW) to ask the running bar about itself, and the result
// is the answer; wParam says what is asked. It changes nothing, so a stray
// one does no harm.
inline constexpr unsigned BARMSG_DIAGNOSTIC = 0x7F00;
inline constexpr unsigned DIAG_USER_OBJECTS = 1;  // windows, menus and icons the bar holds
inline constexpr unsigned DIAG_GDI_OBJECTS = 2;   // bitmaps, brushes, fonts, pens, regions, memory DCs
inline constexpr unsigned DIAG_BUSY = 3;          // 1 while posted messages, paints, a background rebuild or icon loading wait
inline constexpr unsigned DIAG_START_MENU_ITEMS = 4;  // start-menu entries alive (the tree, the back entry)
inline constexpr unsigned DIAG_ICON_WORKERS = 5;      // start-menu icon loader threads running
inline constexpr unsigned DIAG_MESSAGES_HANDLED = 6;  // messages the bar window has handled, diagnostics and timers aside (wraps)
// DIAG_OBJECTS_OF_KIND + n: the objects of kind n (platform/ObjectCounts.h).
inline constexpr unsigned DIAG_OBJECTS_OF_KIND = 0x100;
// Any other question is answered with -1.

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
