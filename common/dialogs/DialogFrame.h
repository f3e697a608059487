// Shared by orlo and orlocfg: what the small dialogs share: running one
// modally, making it a full-screen device dialog with Done and the OK /
// Cancel soft keys, and the area left to its own controls.
#pragma once
#include <windows.h>

#include <string>

namespace common::dialogs {

// Runs the dialog template of this program modally, the way the program's
// dialog host runs its dialogs.
INT_PTR RunDialog(int templateId, HWND owner, DLGPROC procedure, LPARAM parameter);

// Full screen below the system taskbar with Done in the title area, and the
// soft keys "OK" / "Cancel" (Cancel in the language's text when it has one).
// Returns the soft-key bar (none when it could not be made).
HWND InitFullScreenDialog(HWND dialog);

// The dialog's client area above its soft-key bar.
RECT ContentArea(HWND dialog);

// The host's text of the number, when it has one, as the window's text.
void ApplyLangText(HWND window, int number);

// Places a child of the dialog at the rectangle (client coordinates).
void PlaceChild(HWND child, const RECT& at);

// The height of a line of text in the window's font.
int TextLineHeight(HWND window, HFONT font);

// The list the browser and the chooser show their rows in: a report list
// view of the dialog's font with single selection, owner-drawn rows of one
// height (the dialog answers WM_MEASUREITEM and WM_DRAWITEM), no header and
// one column (titled columnTitle, may be null).
HWND CreateOwnerDrawnList(HWND dialog, int id, const wchar_t* columnTitle);
// The list's one column 20 pixels narrower than its client area.
void FitListColumn(HWND list);
// A row of the text at the end of the list.
void AppendListRow(HWND list, const std::wstring& text);

// The "." and ".." entries of a folder listing.
bool IsDotEntry(const wchar_t* name);

}  // namespace common::dialogs
