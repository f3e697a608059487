// orlocfg: the battery and memory pages.
#include "config/indicators/IndicatorsPages.h"

#include "config/indicators/IndicatorsIds.h"

namespace config {

namespace {

class MemoryPage : public ConfigPage {
 public:
  explicit MemoryPage(ConfigApp& app) : ConfigPage(app, IDD_MEMORYPAGE, 48) {}
};

}  // namespace

std::unique_ptr<ConfigPage> MakeMemoryPage(ConfigApp& app) { return std::make_unique<MemoryPage>(app); }

}  // namespace config
