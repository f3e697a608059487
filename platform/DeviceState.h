// Registry locations of the device's state values (the shell's, the
// battery's, the messages' and the phone's), of the Today screen and theme,
// of the simulated device's own hardware settings and its contact store, and
// the protocol of the device shell's control window. Shared by the platform
// layer, the device shell, the remote control and the tests.
#pragma once

namespace platform::state {

// HKEY_CURRENT_USER: the shell's state.
inline constexpr wchar_t kShellState[] = L"System\\State\\Shell";
inline constexpr wchar_t kActiveApplication[] = L"Active Application";

// HKEY_CURRENT_USER: recently used programs, values "0" (newest) to "19".
inline constexpr wchar_t kTaskSwitch[] = L"Software\\Microsoft\\Shell\\TaskSwitch";
inline constexpr int kTaskSwitchEntries = 20;

// HKEY_CURRENT_USER: the Today screen's wallpaper and theme.
inline constexpr wchar_t kToday[] = L"Software\\Microsoft\\Today";
inline constexpr wchar_t kTodayWall[] = L"Wall";
inline constexpr wchar_t kTodaySkin[] = L"Skin";

// HKEY_LOCAL_MACHINE: the system colour table.
inline constexpr wchar_t kColor[] = L"SOFTWARE\\Microsoft\\Color";
inline constexpr wchar_t kShColor[] = L"SHColor";

// HKEY_LOCAL_MACHINE: the simulated device's own settings.
inline constexpr wchar_t kDevice[] = L"Software\\OrloDevice";

// HKEY_LOCAL_MACHINE: the battery state value "Main", kept in step with the
// power status. Bits 16..31 hold the battery life percent (255 when
// unknown), bits 8..15 the AC line status, bits 0..7 the battery flag. A
// watch with the mask 0xFFFF0000 therefore sees the charge change, one with
// 0x0000FFFF the charging state (flag and mains) change.
inline constexpr wchar_t kBattery[] = L"System\\State\\Battery";
inline constexpr wchar_t kBatteryMain[] = L"Main";
inline constexpr unsigned long kMainPercentMask = 0xFFFF0000UL;
inline constexpr unsigned long kMainChargingMask = 0x0000FFFFUL;
inline constexpr int kMainPercentShift = 16;
inline constexpr int kMainAcLineShift = 8;

// HKEY_CURRENT_USER: unread message counts (value "Count").
inline constexpr wchar_t kSmsUnread[] = L"System\\State\\Messages\\SMS\\Unread";
inline constexpr wchar_t kEmailUnread[] = L"System\\State\\Messages\\TotalEmail\\Unread";
inline constexpr wchar_t kUnreadCount[] = L"Count";

// HKEY_LOCAL_MACHINE: the phone status; bit 0x800 marks a missed call.
inline constexpr wchar_t kPhone[] = L"System\\State\\Phone";
inline constexpr wchar_t kPhoneStatus[] = L"Status";
inline constexpr unsigned long kPhoneMissedCall = 0x800;

// HKEY_LOCAL_MACHINE: the simulated hardware.
//   Power: the power status fields by name, "Sleeping" (1 while the device
//   is suspended or off) and "Resets" (soft resets so far).
inline constexpr wchar_t kDevicePower[] = L"Software\\OrloDevice\\Power";
inline constexpr wchar_t kSleeping[] = L"Sleeping";
inline constexpr wchar_t kResets[] = L"Resets";
//   and "Locked" (1 while the device is locked).
inline constexpr wchar_t kLocked[] = L"Locked";
//   Led: "Count" and one subkey per entry ("0", "1", ...) with "CycleAdjust"
//   (-1 for a vibrator), and the state the driver keeps: "OffOnBlink" (the
//   last setting) and "OnCount" (how often it was switched on or to blink).
inline constexpr wchar_t kDeviceLed[] = L"Software\\OrloDevice\\Led";
inline constexpr wchar_t kLedCount[] = L"Count";
inline constexpr wchar_t kLedCycleAdjust[] = L"CycleAdjust";
inline constexpr wchar_t kLedOffOnBlink[] = L"OffOnBlink";
inline constexpr wchar_t kLedOnCount[] = L"OnCount";
//   Memory: the program memory, "TotalKB" and "FreeKB" (MemoryStatus.h).
inline constexpr wchar_t kDeviceMemory[] = L"Software\\OrloDevice\\Memory";
//   Display: "Orientation", the orientation code last set.
inline constexpr wchar_t kDeviceDisplay[] = L"Software\\OrloDevice\\Display";
inline constexpr wchar_t kOrientation[] = L"Orientation";

//   Sound: "Master", the wave-out master volume (left channel in the low
//   16 bits, right in the high 16 bits), and "Ring", the ring volume
//   (0..65535) the audio system took from the registry when last asked to
//   apply it.
inline constexpr wchar_t kDeviceSound[] = L"Software\\OrloDevice\\Sound";
inline constexpr wchar_t kSoundMaster[] = L"Master";
inline constexpr wchar_t kSoundRing[] = L"Ring";

//   Contacts: the device's address book. One subkey per contact, named by
//   its object identifier in decimal, with "Name" (REG_SZ, written last: a
//   key without it is no contact), "Mobile", "Work" and "Home" (REG_SZ, each
//   only when the contact has that number) and "Photo" (REG_BINARY, the
//   image file's bytes, only with a photo). "NextOid" (REG_DWORD) is the
//   identifier the next new contact gets; "Unavailable" (REG_DWORD 1) makes
//   the store unreachable, as an address book that cannot be opened.
inline constexpr wchar_t kDeviceContacts[] = L"Software\\OrloDevice\\Contacts";
inline constexpr wchar_t kContactsNextOid[] = L"NextOid";
inline constexpr wchar_t kContactsUnavailable[] = L"Unavailable";
inline constexpr wchar_t kContactName[] = L"Name";
inline constexpr wchar_t kContactMobile[] = L"Mobile";
inline constexpr wchar_t kContactWork[] = L"Work";
inline constexpr wchar_t kContactHome[] = L"Home";
inline constexpr wchar_t kContactPhoto[] = L"Photo";
// Held by every reader and writer of the contact store.
inline constexpr wchar_t kContactsMutex[] = L"OrloDeviceContactStore";

//   Started: what the system program stand-ins were asked. Each start of
//   a program writes, under a subkey named by its file name ("tmail.exe",
//   "cprog.exe"), "Arguments" (REG_SZ, its argument text as given) and
//   counts "Starts" (REG_DWORD) up by one; the phone library writes
//   "ShowCallLog" (REG_DWORD, the view it was called with) and counts
//   "Calls" under "phone.dll".
inline constexpr wchar_t kDeviceStarted[] = L"Software\\OrloDevice\\Started";
inline constexpr wchar_t kStartedArguments[] = L"Arguments";
inline constexpr wchar_t kStartedCount[] = L"Starts";
inline constexpr wchar_t kPhoneLibraryName[] = L"phone.dll";
inline constexpr wchar_t kShowCallLogView[] = L"ShowCallLog";
inline constexpr wchar_t kPhoneLibraryCalls[] = L"Calls";
// The device shell's hidden control window and what it is asked (posted).
inline constexpr wchar_t kDeviceControlClass[] = L"OrloDeviceControl";
// The full-screen window a sleeping device shows.
inline constexpr wchar_t kSleepScreenClass[] = L"OrloDeviceSleep";
// The full-screen window a locked device shows.
inline constexpr wchar_t kLockScreenClass[] = L"OrloDeviceLock";
// Lock and unlock the device (the lock key asks for the first).
inline constexpr unsigned kMsgLock = 0x8000 + 0x310;
inline constexpr unsigned kMsgUnlock = 0x8000 + 0x311;
// wParam: 0 suspend, 1 power off.
inline constexpr unsigned kMsgSleep = 0x8000 + 0x300;
inline constexpr unsigned kMsgWake = 0x8000 + 0x301;
// wParam: the process id of the requester, which the reset leaves running.
inline constexpr unsigned kMsgReset = 0x8000 + 0x302;
// wParam: the new orientation code; lParam: MAKELPARAM(old width, old height).
inline constexpr unsigned kMsgDisplayRotated = 0x8000 + 0x303;

// wParam: the milliseconds (at most a minute) the shell takes no message,
// as a shell still busy booting does.
inline constexpr unsigned kMsgStall = 0x8000 + 0x305;

// Posted to the system taskbar by the full-screen call (FullScreen.h):
// wParam the window, lParam its state flags.
inline constexpr unsigned kMsgFullScreen = 0x8000 + 0x304;

}  // namespace platform::state
