// orlocfg: the autorun shortcut, "ZovoDad.lnk" in the system's Startup
// folder, which starts orlo with the device.
#pragma once
#include <string>

namespace config {

inline constexpr wchar_t kAutorunShortcutName[] = L"ZovoDad.lnk";

// The shortcut's path; empty when the system has no Startup folder.
std::wstring AutorunShortcutPath();
bool AutorunExists();
// Creates the shortcut to orlo.exe of the program folder, or deletes it; a
// failure of either is ignored (the check box shows the outcome next time).
void CreateAutorun();
void DeleteAutorun();

}  // namespace config
