// orlocfg: the Update page.
#include "config/update/UpdatePage.h"

#include "config/update/UpdateIds.h"

namespace config {

namespace {

class UpdatePage : public ConfigPage {
 public:
  explicit UpdatePage(ConfigApp& app) : ConfigPage(app, IDD_UPDATEPAGE, 154) {}
};

}  // namespace

std::unique_ptr<ConfigPage> MakeUpdatePage(ConfigApp& app) { return std::make_unique<UpdatePage>(app); }

}  // namespace config
