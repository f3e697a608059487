// orlocfg: the Backlight page.
#include "config/backlight/BacklightPage.h"

#include "config/backlight/BacklightIds.h"

namespace config {

namespace {

class BacklightPage : public ConfigPage {
 public:
  explicit BacklightPage(ConfigApp& app) : ConfigPage(app, IDD_BACKLIGHTPAGE, 71) {}
};

}  // namespace

std::unique_ptr<ConfigPage> MakeBacklightPage(ConfigApp& app) { return std::make_unique<BacklightPage>(app); }

}  // namespace config
