// Platform layer: the contact chooser's dialog (ChooseContact in
// platform/PimStore.h). Its title and control identifiers, for the tests and
// scripts that find and drive it.
#pragma once

namespace platform::pim {

// The dialog's title, shown in the system taskbar.
inline constexpr wchar_t kChooserTitle[] = L"Contacts";
// The list of contacts, one row per contact by name (a list box).
inline constexpr int kChooserListId = 100;
// The note shown in place of the list when no contact can be chosen.
inline constexpr int kChooserEmptyNoteId = 101;
inline constexpr wchar_t kChooserEmptyNote[] = L"No contacts";
// The buttons along the bottom are IDOK ("OK", enabled once a row is
// selected) and IDCANCEL ("Cancel").

}  // namespace platform::pim
