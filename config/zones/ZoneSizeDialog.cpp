// orlocfg: the "Sizes" dialog.
#include "config/zones/ZoneSizeDialog.h"

namespace config {

bool EditZone(ConfigApp& app, HWND owner, common::ZoneGeometry& geometry) {
  (void)app;
  (void)owner;
  (void)geometry;
  return false;
}

}  // namespace config
