// orlocfg: the "Sizes" dialog (164), the rectangle editor of a bar zone
// (the task panel, the battery and the memory indicator).
#pragma once
#include <windows.h>

#include "common/settings/Settings.h"
#include "config/frame/ConfigApp.h"

namespace config {

// Modal; on OK the geometry is updated (with the device's reference
// measures of that moment), on Cancel it is left alone.
bool EditZone(ConfigApp& app, HWND owner, common::ZoneGeometry& geometry);

}  // namespace config
