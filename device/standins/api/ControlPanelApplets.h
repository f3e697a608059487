// What the device's control-panel files (.cpl) answer besides the standard
// CPlApplet messages of <cpl.h>, and where their groups are kept.
#pragma once
#include <windows.h>

namespace cpl {

// CPlApplet(window, kIdentifyingName, index, buffer of kIdentifyingNameLength
// UTF-16 units): fills in the applet's identifying name, the name its group
// key is kept under; 0 when it did.
inline constexpr UINT kIdentifyingName = 100;
inline constexpr int kIdentifyingNameLength = 256;

// HKEY_LOCAL_MACHINE\ControlPanel\<identifying name>, REG_DWORD "Group":
// the settings group the applet is listed in (0 Personal, 1 System,
// 2 Connections; an applet without a key is a System one).
inline constexpr wchar_t kGroupsKey[] = L"ControlPanel";
inline constexpr wchar_t kGroupValue[] = L"Group";

// The system's own control panel, which lists every applet of the device.
inline constexpr wchar_t kSystemControlPanel[] = L"cplmain.cpl";

// The extended window style of a window with an OK button in the title
// area; applet windows have it, so the taskbar's OK closes them.
inline constexpr DWORD kExStyleOkButton = 0x80000000UL;

}  // namespace cpl
