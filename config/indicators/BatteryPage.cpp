// orlocfg: the battery page.
#include "common/OptionBits.h"
#include "common/TextIds.h"
#include "config/indicators/IndicatorPage.h"
#include "config/indicators/IndicatorsIds.h"
#include "config/indicators/IndicatorsPages.h"

namespace config {

namespace {

// Ties the shared gauge page to the battery: its dialog, title, option bit, and the record and
// geometry in the settings. IndicatorPage does the filling, applying and layout, and edits the
// settings through the references returned here.
class BatteryPage : public IndicatorPage {
 public:
  explicit BatteryPage(ConfigApp& app)
      : IndicatorPage(app, IDD_BATTERYPAGE, common::kTextBatteryPage, kOptionBatteryIndicator) {}

 protected:
  common::IndicatorOptions& Record(common::Settings& settings) const override { return settings.barOptions->battery; }
  common::ZoneGeometry& Geometry(common::Settings& settings) const override { return settings.batteryGeometry; }
};

}  // namespace

std::unique_ptr<ConfigPage> MakeBatteryPage(ConfigApp& app) { return std::make_unique<BatteryPage>(app); }

}  // namespace config
