// Test support for the tree views of orlocfg's dialogs (the bar buttons in
// their groups, the exceptions with their flags), read and driven from the
// script thread, and the layout check every dialog's screenshot test makes.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "support/DeviceHarness.h"

namespace config_test {

// The tree's root items, or the children of an item.
std::vector<HTREEITEM> Roots(HWND tree);
std::vector<HTREEITEM> Children(HWND tree, HTREEITEM item);
std::wstring ItemText(HWND tree, HTREEITEM item);
bool ItemChecked(HWND tree, HTREEITEM item);
// Ticks or clears an item's check box, as a tap on it does.
void SetItemChecked(HWND tree, HTREEITEM item, bool checked);
// "Root: child, child | Root: ..." of the whole tree.
std::wstring Outline(HWND tree);
// The item (root or child) of the text, or null; selecting it (the dialog
// hears of the change) and the selection.
HTREEITEM FindItem(HWND tree, const std::wstring& text);
void SelectItem(HWND tree, HTREEITEM item);
HTREEITEM SelectedItem(HWND tree);

// A command of the dialog, handled before this returns (for commands that
// open no modal dialog; the others are pressed with PressButton).
void Command(HWND dialog, int id);
bool IsEnabled(HWND dialog, int id);
bool IsShown(HWND dialog, int id);

// The visible children of the dialog that do not lie inside its area above
// the soft keys, by id.
std::vector<int> ControlsOutside(HWND dialog);

// The screenshot NAME-PROFILE.png once the device's taskbar shows the
// dialog's title.
bool ScreenshotOf(const std::string& name, HWND dialog, const testing_device::BootedDevice& device);

// The small dialogs of common/ run as orlocfg runs them: from its instance,
// behind its failure boundary, with the texts of its own table.
void UseConfigDialogHost();

// The message box shown now (an empty title), its text, and a button of it.
HWND WaitForMessageBox();
std::wstring MessageText(HWND box);

}  // namespace config_test
