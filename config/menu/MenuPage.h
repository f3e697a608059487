// orlocfg: the Menu page and the Font dialog.
#pragma once

#include <memory>

#include "config/frame/ConfigPage.h"

namespace config {

std::unique_ptr<ConfigPage> MakeMenuPage(ConfigApp& app);

}  // namespace config
