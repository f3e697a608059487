// orlocfg: the Menu page.
#include "config/menu/MenuPage.h"

#include <commctrl.h>

#include "common/OptionBits.h"
#include "common/TextIds.h"
#include "common/settings/Settings.h"
#include "config/forms/FormLayout.h"
#include "config/forms/NumberField.h"
#include "config/menu/FontDialog.h"
#include "config/menu/MenuIds.h"

namespace config {

namespace {

// Shows the menu settings as controls when the page opens and writes them back in Apply; until
// then a change lives only in the controls. The font is the exception: its button opens a dialog
// that writes to the same settings itself, so that choice does not wait for Apply. The controls
// are placed once at the end of initialisation and again on each size change.
constexpr int kLongestDelay = 100;
constexpr int kWidestMenu = 1000;

class MenuPage : public ConfigPage {
 public:
  explicit MenuPage(ConfigApp& app) : ConfigPage(app, IDD_MENUPAGE, common::kTextMenuPage) {}

 protected:
  void OnSize(int, int) override { LayOut(); }

  BOOL OnInitDialog() override {
    const common::Settings& settings = common::GetSettings();
    Check(window(), IDC_MENU_BIG_ICONS, (settings.barOptions->Options & kOptionBigMenuIcons) != 0);
    // The box means the opposite of the setting: custom colors on leaves it clear. Apply negates
    // it again, so a stored true shows as unticked and comes back as !false, true. Change both
    // places together.
    Check(window(), IDC_MENU_BACKGROUND_IMAGE, !settings.GetCustomColorsInMenu());
    HWND delay = Item(IDC_MENU_DELAY);
    // The range goes in before the position, because a trackbar clamps its position to the range
    // it has: a tapTime of 150 would show as 100, and Apply would then store 100. No redraw is
    // asked for here, as TBM_SETPOS below does it.
    SendMessageW(delay, TBM_SETRANGE, FALSE, MAKELPARAM(0, kLongestDelay));
    SendMessageW(delay, TBM_SETTICFREQ, 1, 0);
    SendMessageW(delay, TBM_SETPAGESIZE, 0, 1);
    SendMessageW(delay, TBM_SETPOS, TRUE, settings.tapTime);
    SetNumberRange(window(), IDC_MENU_START_WIDTH_SPIN, 0, kWidestMenu);
    SetNumberRange(window(), IDC_MENU_TASK_WIDTH_SPIN, 0, kWidestMenu);
    SetUnsignedNumber(window(), IDC_MENU_START_WIDTH, static_cast<unsigned>(settings.maxWidthStartMenu));
    SetUnsignedNumber(window(), IDC_MENU_TASK_WIDTH, static_cast<unsigned>(settings.maxWidthTaskMenu));
    SetLabel(IDC_MENU_BIG_ICONS, common::kTextBigIcons);
    SetLabel(IDC_MENU_BACKGROUND_IMAGE, common::kTextUseBackgroundImage);
    SetLabel(IDC_MENU_DELAY_LABEL, common::kTextSelectDelay);
    SetLabel(IDC_MENU_WIDTH_GROUP, common::kTextMaximumWidth);
    SetLabel(IDC_MENU_START_WIDTH_LABEL, common::kTextStartMenu);
    SetLabel(IDC_MENU_TASK_WIDTH_LABEL, common::kTextTaskMenuWidth);
    SetLabel(IDC_MENU_FONT, common::kTextFont);
    LayOut();
    return TRUE;
  }

  bool OnCommand(WORD id, WORD code, HWND control) override {
    if (id == IDC_MENU_FONT && code == BN_CLICKED) {
      // The result can be ignored, since the dialog has already updated the settings and this page
      // shows nothing of the font.
      EditMenuFont(app(), window(), common::GetSettings());
      return true;
    }
    return ConfigPage::OnCommand(id, code, control);
  }

  void Apply() override {
    common::Settings& settings = common::GetSettings();
    // The present value is passed in so that option bits this page does not show are carried over.
    settings.barOptions->Options =
        WithBits(settings.barOptions->Options, kOptionBigMenuIcons, Checked(window(), IDC_MENU_BIG_ICONS));
    settings.SetCustomColorsInMenu(!Checked(window(), IDC_MENU_BACKGROUND_IMAGE));
    settings.tapTime = static_cast<int>(SendMessageW(Item(IDC_MENU_DELAY), TBM_GETPOS, 0, 0));
    settings.maxWidthStartMenu = static_cast<int>(UnsignedNumber(window(), IDC_MENU_START_WIDTH));
    settings.maxWidthTaskMenu = static_cast<int>(UnsignedNumber(window(), IDC_MENU_TASK_WIDTH));
  }

 private:
  void LayOut() const {
    // The blocks run from top to bottom: check boxes, delay slider, the two widths, font button.
    // The indexes below must stay under this count.
    std::vector<FormBlock> blocks(4);
    blocks[0].lines = {{{IDC_MENU_BIG_ICONS, FormFit::kRest}}, {{IDC_MENU_BACKGROUND_IMAGE, FormFit::kRest}}};
    blocks[1].lines = {{{IDC_MENU_DELAY_LABEL, FormFit::kRest}}, {{IDC_MENU_DELAY, FormFit::kRest}}};
    blocks[2].groupBox = IDC_MENU_WIDTH_GROUP;
    // The third value of a number field is its spin control, which is named here so that the two
    // are placed together.
    blocks[2].lines = {
        {{IDC_MENU_START_WIDTH_LABEL, FormFit::kLabel},
         {IDC_MENU_START_WIDTH, FormFit::kNumber, IDC_MENU_START_WIDTH_SPIN}},
        {{IDC_MENU_TASK_WIDTH_LABEL, FormFit::kLabel}, {IDC_MENU_TASK_WIDTH, FormFit::kNumber, IDC_MENU_TASK_WIDTH_SPIN}}};
    blocks[3].lines = {{{IDC_MENU_FONT, FormFit::kText}}};
    LayOutForm(window(), VisiblePageArea(window()), blocks);
  }
};

}  // namespace

std::unique_ptr<ConfigPage> MakeMenuPage(ConfigApp& app) { return std::make_unique<MenuPage>(app); }

}  // namespace config
