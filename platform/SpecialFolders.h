// The system's special folders by number: 2 programs, 7 startup, 11 start
// menu, 0x24 the Windows folder. Paths have no trailing backslash.
#pragma once
#include <string>

namespace platform {

inline constexpr int kFolderPrograms = 2;
inline constexpr int kFolderStartup = 7;
inline constexpr int kFolderStartMenu = 11;
inline constexpr int kFolderWindows = 0x24;

// Empty when the folder is unknown.
std::wstring SpecialFolderPath(int folder, bool create = false);

}  // namespace platform
