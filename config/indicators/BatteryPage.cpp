// orlocfg: the battery and memory pages.
#include "config/indicators/IndicatorsPages.h"

#include "config/indicators/IndicatorsIds.h"

namespace config {

namespace {

class BatteryPage : public ConfigPage {
 public:
  explicit BatteryPage(ConfigApp& app) : ConfigPage(app, IDD_BATTERYPAGE, 47) {}
};

}  // namespace

std::unique_ptr<ConfigPage> MakeBatteryPage(ConfigApp& app) { return std::make_unique<BatteryPage>(app); }

}  // namespace config
