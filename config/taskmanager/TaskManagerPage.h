// orlocfg: the Taskmanager page, the Exceptions and Gesture map dialogs.
#pragma once

#include <memory>

#include "config/frame/ConfigPage.h"

namespace config {

std::unique_ptr<ConfigPage> MakeTaskManagerPage(ConfigApp& app);

}  // namespace config
