// orlocfg: the colour scheme editor.
#include "config/colors/ColorEditor.h"

namespace config {

bool EditColorScheme(ConfigApp& app, HWND owner, SchemeEntry& entry) {
  (void)app;
  (void)owner;
  (void)entry;
  return false;
}

}  // namespace config
