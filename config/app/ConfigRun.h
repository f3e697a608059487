// orlocfg: one run of the program: load the settings and the language,
// show the property sheet, save when the user confirmed, tell a running
// bar to reload. A library, so tests drive a whole run in their process.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "config/frame/ConfigPage.h"

namespace config {

// The seven pages, in the sheet's order.
std::vector<std::unique_ptr<ConfigPage>> MakePages(ConfigApp& app);

// The whole run; returns the program's exit code (0). A copy of orlocfg
// that runs already is brought forward instead.
int RunConfig(HINSTANCE instance);
// The same with the program folder given (ending with a backslash) instead
// of the folder of the instance's executable.
int RunConfig(HINSTANCE instance, const std::wstring& programFolder);

}  // namespace config
