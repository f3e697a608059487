// Window classes, titles and measures of the device's own shell, shared by
// its windows and by the tools that look for them.
#pragma once

namespace devshell {

inline constexpr wchar_t kTaskbarClass[] = L"HHTaskBar";
inline constexpr wchar_t kTodayClass[] = L"DesktopExplorerWindow";
inline constexpr wchar_t kTodayTitle[] = L"Desktop";
inline constexpr wchar_t kSipButtonClass[] = L"MS_SIPBUTTON";
inline constexpr wchar_t kSipButtonTitle[] = L"MS_SIPBUTTON";

// A window showing an OK button in the title area has this extended style bit.
inline constexpr unsigned long kExStyleOkButton = 0x80000000UL;

// Sent by the foreground tracker to the taskbar when the foreground changed.
inline constexpr unsigned kMsgForegroundChanged = 0x8000 + 0x101;  // WM_APP + 0x101
// Posted by the taskbar to itself to open the platform's start menu.
inline constexpr unsigned kMsgShowStartMenu = 0x8000 + 0x102;

}  // namespace devshell
