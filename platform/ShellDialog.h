// The shell's dialog initialisation: prepares a dialog for the device screen
// (called from its WM_INITDIALOG, or for a property sheet once it exists).
//
// With a fill flag the dialog becomes a full-screen device window: its
// caption and frame go (the device shows the title in the system taskbar)
// and it covers the screen from the bottom of the system taskbar ("HHTaskBar";
// the top of the screen when there is none) to the bottom, at full screen
// width. A soft-key bar the caller then creates lies inside the dialog, at
// its bottom (platform/SoftKeyBar.h); laying out the rest is the dialog's own
// business.
//
// With the Done flag the dialog gets the Done button in the title area: the
// extended style bit kExStyleOkButton, on which the device's taskbar shows
// "ok" in its close-button square and sends the window WM_COMMAND IDOK when it
// is tapped. Without the flag the bit is cleared.
#pragma once
#include <windows.h>

namespace platform {

// Show a Done ("ok") button for the dialog in the title area.
inline constexpr DWORD kDialogDoneButton = 0x01;
// Fill the screen below the system taskbar.
inline constexpr DWORD kDialogFillScreen = 0x04;
// Fill the screen below the system taskbar, for dialogs that keep no room of
// their own for soft keys. Here it places the dialog as kDialogFillScreen.
inline constexpr DWORD kDialogFillScreenNoSoftKeys = 0x10;

// The usual dialog: full screen with Done (5).
inline constexpr DWORD kDialogFullScreenWithDone = kDialogFillScreen | kDialogDoneButton;

// The extended window style bit of a window with an OK button in the title area.
inline constexpr DWORD kExStyleOkButton = 0x80000000UL;

// Returns false when dialog is not a window.
bool InitDialogForScreen(HWND dialog, DWORD flags);

}  // namespace platform
