// orlocfg: the editors of the bar's user buttons.
#include "config/buttons/ButtonDialogs.h"

namespace config {

bool EditButtons(ConfigApp& app, HWND owner, ButtonList& buttons) {
  (void)app;
  (void)owner;
  (void)buttons;
  return false;
}

bool EditButton(ConfigApp& app, HWND owner, common::BarButton& button) {
  (void)app;
  (void)owner;
  (void)button;
  return false;
}

}  // namespace config
