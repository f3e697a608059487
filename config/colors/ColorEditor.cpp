// orlocfg: the colour scheme editor.
#include "config/colors/ColorEditor.h"

namespace config {

std::vector<SchemeEntry> ListSchemes() { return {}; }

bool EditColorScheme(ConfigApp& app, HWND owner, SchemeEntry& entry) {
  (void)app;
  (void)owner;
  (void)entry;
  return false;
}

}  // namespace config
