// orlocfg: the General page (language, colour scheme, close method, autorun) and the About box.
#include "config/general/GeneralPage.h"

#include "config/general/GeneralIds.h"

namespace config {

namespace {

class GeneralPage : public ConfigPage {
 public:
  explicit GeneralPage(ConfigApp& app) : ConfigPage(app, IDD_GENERALPAGE, 88) {}
};

}  // namespace

std::unique_ptr<ConfigPage> MakeGeneralPage(ConfigApp& app) { return std::make_unique<GeneralPage>(app); }

}  // namespace config
