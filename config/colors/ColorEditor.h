// orlocfg: the colour scheme editor ("Colors", dialog 157).
#pragma once
#include <windows.h>

#include "config/colors/SchemeList.h"
#include "config/frame/ConfigApp.h"

namespace config {

// Edits the entry's scheme file; "Save as..." may change the entry (its
// file and display name) in place. True when it ended with OK.
bool EditColorScheme(ConfigApp& app, HWND owner, SchemeEntry& entry);

}  // namespace config
