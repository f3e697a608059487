// orlo: folder contents from the file system as start-menu entries.
#pragma once
#include <string>

#include "bar/startmenu/MenuItem.h"

namespace orlo {

// Adds the folder's entries to the item, sorted: sub-folders that hold
// anything, and files by their name without the extension ("Icon.lnk" is
// never listed), each of kind FileSystem with its full path as command.
// A sub-folder whose path is written exactly as excluded is skipped. A
// folder that cannot be searched adds nothing.
void ListFolder(MenuItem& folder, const std::wstring& path, const std::wstring* excluded = nullptr);

}  // namespace orlo
