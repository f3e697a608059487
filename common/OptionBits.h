// The meaning of the bits and modes of the settings values that both orlo
// (which acts on them) and orlocfg (which edits them) know. Bits not named
// here are read and written back unchanged.
#pragma once
#include <cstdint>

// Section "general", key "Options".
inline constexpr uint32_t kOptionMemoryIndicator = 0x100;          // the memory gauge is made
inline constexpr uint32_t kOptionBigMenuIcons = 0x400;             // menus use large icons
inline constexpr uint32_t kOptionBatteryIndicator = 0x2000;        // the battery gauge is made
inline constexpr uint32_t kOptionBoldMenuFont = 0x2000000;
inline constexpr uint32_t kOptionItalicMenuFont = 0x4000000;
inline constexpr uint32_t kOptionClearTypeMenuFont = 0x8000000;
inline constexpr uint32_t kOptionCommandButtonsAsList = 0x10000000;  // command buttons as a labelled list

// Section "StartMenu", key "Options": what the start menu holds and shows.
inline constexpr uint32_t SMO_NO_ICONS = 0x10;            // no icons; folders show a chevron
inline constexpr uint32_t SMO_START_MENU_FOLDER = 0x100;  // the system Start Menu folder merged into the root
inline constexpr uint32_t SMO_PROGRAMS = 0x200;           // a Programs folder in the root
inline constexpr uint32_t SMO_SETTINGS = 0x400;           // a Settings folder of the control-panel applets
inline constexpr uint32_t SMO_FLAT_SETTINGS = 0x800;      // applets directly in it, not in three groups
inline constexpr uint32_t SMO_RECENT = 0x1000;            // the recent-programs row above the menu

// Section "TaskManager", key "Options": which command buttons the task
// manager shows, and how the task panel lays out.
inline constexpr uint32_t kCommandMaskToday = 0x1;
inline constexpr uint32_t kCommandMaskCloseAll = 0x4;
inline constexpr uint32_t kCommandMaskSoftReset = 0x8;
inline constexpr uint32_t kCommandMaskRotate0 = 0x10;
inline constexpr uint32_t kCommandMaskRotateRight = 0x20;
inline constexpr uint32_t kCommandMaskRotateLeft = 0x40;
inline constexpr uint32_t kCommandMaskOptions = 0x80;
inline constexpr uint32_t kCommandMaskExit = 0x100;
inline constexpr uint32_t kCommandMaskMail = 0x200;            // the notification entries
inline constexpr uint32_t kCommandMaskMissedCall = 0x400;
inline constexpr uint32_t kTaskOptionFixedSlots = 0x800;       // every task slot one small icon wide
inline constexpr uint32_t kTaskOptionNoNotifyButton = 0x1000;  // the notification button is not made

// Sections "Battery" and "Memory", key "Options": how a gauge draws.
inline constexpr uint32_t kIndicatorAllZones = 0x1;          // the filled part shows every zone it covers
inline constexpr uint32_t kIndicatorText = 0x4;              // draw the value text
inline constexpr uint32_t kIndicatorGrid = 0x8;              // grid lines every grid percent
inline constexpr uint32_t kIndicatorAnimateCharging = 0x10;  // battery: the bar runs while charging
inline constexpr uint32_t kIndicatorNumbersOnly = 0x80;      // the text only, no bar
inline constexpr uint32_t kIndicatorZoneFill = 0x100;        // the whole width in the level's zone colour

// Section "general", key "CloseButton": when the system taskbar's close
// button closes the foreground program instead of pushing it back.
inline constexpr int kCloseButtonPlatform = 0;  // never (any unknown value too)
inline constexpr int kCloseButtonOnHold = 1;  // when the stylus is held there
inline constexpr int kCloseButtonOnTap = 2;   // on a plain tap
