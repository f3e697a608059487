// orlo: the chooser that assigns a new action to a gesture cell, a modal
// full-screen dialog ("Create gesture action") with six buttons and a
// Cancel soft key:
//   Start menu, Task manager, Tabbed panel, Go Today: a bar message action
//     with an image picked from the skins folder,
//   Shortcut: a program or document picked with the file browser, shown
//     with its own icon (the browser starts in the system's start menu
//     folder, then in the folder it showed last while the chooser is open),
//   Contact: a contact picked from the address book.
// A picker that is cancelled or fails leaves the chooser open and the cell
// as it was; Cancel (or Done) ends it without a change.
#pragma once
#include <windows.h>

#include "common/settings/GestureCells.h"

namespace orlo {

// The six buttons by identifier, with their language texts.
struct ChooserButton {
  int id;
  int text;
};
extern const ChooserButton kChooserButtons[6];

// Shows the chooser for the cell; true when an action was assigned (the
// caller saves the settings then). The dialog's owner is the window in
// front when it is one of this process, else none.
bool ChooseAction(common::GestureCell& cell);

}  // namespace orlo
