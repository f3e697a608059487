// The display orientation of the device, set and queried through the
// display settings call with the orientation field. Orientation 0 is the
// device's own (boot) screen; 90 and 270 degrees swap width and height.
// On the simulated device a change resizes Wine's virtual desktop, so the
// screen metrics of every process follow; Wine sends WM_DISPLAYCHANGE to
// the top-level windows, this call adds the WM_SETTINGCHANGE broadcast
// (wParam kSettingChangeReset) that the device sends, and the device shell
// re-places its own windows and those that filled the old screen.
#pragma once
#include <windows.h>

#include <optional>

namespace platform {

// Orientation codes (dmDisplayOrientation).
inline constexpr DWORD kOrientation0 = 0;
inline constexpr DWORD kOrientation90 = 1;
inline constexpr DWORD kOrientation180 = 2;
inline constexpr DWORD kOrientation270 = 4;

// dmFields bit of the orientation, and the test flag that only queries.
inline constexpr DWORD kFieldDisplayOrientation = 0x00800000;
inline constexpr DWORD kChangeTest = 0x00000002;

// wParam of the WM_SETTINGCHANGE broadcast after a rotation.
inline constexpr WPARAM kSettingChangeReset = 0x3002;

// The display settings call. Only the orientation field is understood:
// with kChangeTest it fills mode->dmDisplayOrientation with the current
// orientation; otherwise it turns the screen to mode->dmDisplayOrientation.
// mode->dmSize may be the short record size the device uses (192); nothing
// past the orientation field is read or written. device, window and param
// must be none. Returns DISP_CHANGE_SUCCESSFUL, DISP_CHANGE_BADPARAM (no
// record, a record too short, an unknown code), DISP_CHANGE_BADMODE (fields
// other than the orientation) or what Wine answered to the mode change.
LONG ChangeDisplayMode(const wchar_t* device, DEVMODEW* mode, HWND window, DWORD flags, void* param);

DWORD CurrentOrientation();
// Turns the screen; the same as ChangeDisplayMode with the orientation.
LONG SetOrientation(DWORD code);

// 0, 90, 180, 270 to a code and back; none for other values.
std::optional<DWORD> OrientationFromDegrees(int degrees);
std::optional<int> DegreesOfOrientation(DWORD code);

// The screen size at orientation 0: the virtual desktop's boot size.
SIZE NaturalScreenSize();

}  // namespace platform
