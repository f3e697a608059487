// orlo: the tabbed panel's level dialogs: one percentage (for a level cell,
// new or edited) and the list of presets of a volume cell.
#pragma once
#include <windows.h>

namespace orlo {

class VolumeCell;

inline constexpr int kHighestLevel = 100;

// The value dialog, showing value: true on OK with value set to what was
// entered (0 to 100; an empty field reads as 0). A number above 100 is
// refused with a message and the dialog stays. false on Cancel, value
// unchanged.
bool AskLevel(HWND owner, int& value);

// The values dialog over the cell's levels, highest first, with Add (a new
// value through AskLevel) and Delete (the selected row). On OK the cell's
// levels become the rows in their order (highest first) and true is
// returned; on Cancel the cell is unchanged.
bool EditLevels(HWND owner, VolumeCell& cell);

}  // namespace orlo
