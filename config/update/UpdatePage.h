// orlocfg: the Update page.
#pragma once

#include <memory>

#include "config/frame/ConfigPage.h"

namespace config {

std::unique_ptr<ConfigPage> MakeUpdatePage(ConfigApp& app);

}  // namespace config
