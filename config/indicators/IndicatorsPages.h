// orlocfg: the battery and memory pages.
#pragma once

#include <memory>

#include "config/frame/ConfigPage.h"

namespace config {

std::unique_ptr<ConfigPage> MakeBatteryPage(ConfigApp& app);
std::unique_ptr<ConfigPage> MakeMemoryPage(ConfigApp& app);

}  // namespace config
