// orlocfg: the General page (language, colour scheme, close method, autorun) and the About box.
#pragma once

#include <memory>

#include "config/frame/ConfigPage.h"

namespace config {

std::unique_ptr<ConfigPage> MakeGeneralPage(ConfigApp& app);

}  // namespace config
