// What the program that opens the small dialogs puts around them: how a
// modal dialog is run (the bar counts its modal loops and never lets a
// dialog be owned by another program's window), the boundary that a dialog
// procedure's exception ends at, and where the numbered texts come from
// (the bar's language table, or the configuration program's own table).
// Without a host of its own a program runs them plainly.
#pragma once
#include <windows.h>

#include <string>

namespace common::dialogs {

struct DialogHost {
  INT_PTR (*runModal)(int templateId, HWND owner, DLGPROC procedure, LPARAM parameter);
  // Calls the procedure; what it answers when the procedure throws is the
  // host's choice. Never throws.
  INT_PTR (*dispatch)(DLGPROC procedure, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  // The text of the number, empty when the language lacks it.
  std::wstring (*text)(int number);
};

// Set once, at the program's start (before any dialog opens).
void SetDialogHost(const DialogHost& host);
const DialogHost& Host();

// The dialog procedure a small dialog registers: Procedure behind the
// host's boundary.
template <DLGPROC Procedure>
INT_PTR CALLBACK HostedProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  return Host().dispatch(Procedure, dialog, message, wParam, lParam);
}

}  // namespace common::dialogs
