// orlo: what the small dialogs share: running one modally under an owner of
// this process, making it a full-screen device dialog with Done and the OK /
// Cancel soft keys, and the area left to its own controls.
#pragma once
#include <windows.h>

namespace orlo::dialogs {

// Runs the dialog template of this program modally as one of the bar's
// modal loops. An owner of another process is replaced by none.
INT_PTR RunDialog(int templateId, HWND owner, DLGPROC procedure, LPARAM parameter);

// Full screen below the system taskbar with Done in the title area, and the
// soft keys "OK" / "Cancel" (Cancel in the language's text when it has one).
// Returns the soft-key bar (none when it could not be made).
HWND InitFullScreenDialog(HWND dialog);

// The dialog's client area above its soft-key bar.
RECT ContentArea(HWND dialog);

// The language text, when the language file has it, as the window's text.
void ApplyLangText(HWND window, int number);

// Places a child of the dialog at the rectangle (client coordinates).
void PlaceChild(HWND child, const RECT& at);

// The height of a line of text in the window's font.
int TextLineHeight(HWND window, HFONT font);

}  // namespace orlo::dialogs
