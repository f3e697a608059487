// orlocfg: the Update page: how the bar checks for new versions, and a
// check on demand whose outcome shows in the page's status line; once it
// found a newer build, the same button downloads it.
#pragma once
#include <windows.h>

#include <memory>

#include "config/frame/ConfigPage.h"

namespace config {

// Posted to the page by the check's worker thread: a newer build is known.
inline constexpr UINT kUpdatePageNewerBuild = 11024;

std::unique_ptr<ConfigPage> MakeUpdatePage(ConfigApp& app);

}  // namespace config
