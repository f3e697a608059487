// orlocfg: the Menu page and the Font dialog.
#include "config/menu/MenuPage.h"

#include "config/menu/MenuIds.h"

namespace config {

namespace {

class MenuPage : public ConfigPage {
 public:
  explicit MenuPage(ConfigApp& app) : ConfigPage(app, IDD_MENUPAGE, 53) {}
};

}  // namespace

std::unique_ptr<ConfigPage> MakeMenuPage(ConfigApp& app) { return std::make_unique<MenuPage>(app); }

}  // namespace config
