// orlocfg: the Backlight page.
#pragma once

#include <memory>

#include "config/frame/ConfigPage.h"

namespace config {

std::unique_ptr<ConfigPage> MakeBacklightPage(ConfigApp& app);

}  // namespace config
