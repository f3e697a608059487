// orlocfg: the editors of the bar's user buttons: "Taskbar buttons" (168),
// the list in its two groups, and "Button" (169), one button.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "common/settings/BarButton.h"
#include "config/frame/ConfigApp.h"

namespace config {

using ButtonList = std::vector<std::unique_ptr<common::BarButton>>;

// Modal; on OK the list holds the edited buttons in their new order, on
// Cancel it is left as it was.
bool EditButtons(ConfigApp& app, HWND owner, ButtonList& buttons);
// Modal; on OK the button is updated in place.
bool EditButton(ConfigApp& app, HWND owner, common::BarButton& button);

}  // namespace config
