// Test support for the forms of orlocfg's pages and dialogs: what is wrong
// with how a form lies on the screen, and the area it has there.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace config_test {

// The area of a sheet's page that shows, and a full-screen dialog's area
// above its soft keys, in screen coordinates.
RECT ShownPageArea(HWND page);
RECT ShownDialogArea(HWND dialog);

// What is wrong with the form's visible controls, one line each: a control
// not wholly inside the area (screen coordinates), two controls on top of
// each other (a group box and an up-down aside), a text wider than its
// control, a list view row wider than what shows of the list. Empty when
// the form is fine.
std::vector<std::string> LayoutFaults(HWND form, const RECT& area);

// The faults joined for a failure message.
std::string Describe(const std::vector<std::string>& faults);

}  // namespace config_test
