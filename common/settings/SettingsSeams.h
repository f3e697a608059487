// The point where the settings call into a part of the programs that lives
// elsewhere: the backlight profile named by the settings. A plain function
// so that its owner can give it its real body without touching the
// settings code.
#pragma once
#include <string>

namespace common {

// Loads the backlight profile file at path (the settings folder's
// "backlight\" folder and the file name the settings name) with the
// profile's name, creating the process's backlight controller first when
// there is none. Its body is the backlight library's (common/backlight).
void LoadBacklightProfile(const std::wstring& path, const std::wstring& profileName);

}  // namespace common
