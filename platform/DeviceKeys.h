// Registry locations of the device's state, shared by the device's shell,
// the remote control and the programs that watch them.
#pragma once

namespace platform::keys {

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

}  // namespace platform::keys
