// orlocfg: the colour schemes of the settings folder.
#include "config/colors/SchemeList.h"

namespace config {

std::vector<SchemeEntry> ListSchemes() { return {}; }

}  // namespace config
