// orlocfg: the property sheet "Zovodad setup" with the program's pages,
// full screen with the OK / Cancel soft keys.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "config/frame/ConfigPage.h"

namespace config {

inline constexpr wchar_t kSheetCaption[] = L"Zovodad setup";

// Runs the sheet modally, starting on the first page. True when the user
// confirmed with OK (the shown pages have then applied their values).
bool RunPropertySheet(ConfigApp& app, const std::vector<std::unique_ptr<ConfigPage>>& pages, HWND owner = nullptr);

}  // namespace config
