// orlocfg: the Backlight page: which backlight profile (a section of a file
// in the settings folder's "backlight" folder) the bar applies.
#include "config/backlight/BacklightPage.h"

#include <string>
#include <vector>

#include "common/TextIds.h"
#include "common/backlight/BacklightController.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "config/backlight/BacklightIds.h"
#include "config/forms/FormLayout.h"
#include "config/frame/ComboBox.h"

namespace config {

namespace {

// Compares names without regard to case. An empty or absent name on either side never matches, so
// settings without a stored profile select nothing in the list.
bool SameName(const std::wstring& a, const std::optional<std::wstring>& b) {
  return !a.empty() && b && !b->empty() && _wcsicmp(a.c_str(), b->c_str()) == 0;
}

// OnInitDialog reads the profiles and shows the stored choice, and Apply writes the user's choice
// back to the shared settings. Between the two, profiles_ must keep the order in which the names
// went into the combo box, because Apply uses the combo's index to find the file and the name.
class BacklightPage : public ConfigPage {
 public:
  explicit BacklightPage(ConfigApp& app) : ConfigPage(app, IDD_BACKLIGHTPAGE, common::kTextBacklightPage) {}

 protected:
  BOOL OnInitDialog() override {
    SetLabel(IDC_BACKLIGHT_MODE_LABEL, common::kTextBacklightMode);
    SetLabel(IDC_BACKLIGHT_ADD, common::kTextAdd);
    SetLabel(IDC_BACKLIGHT_CUSTOMIZE, common::kTextCustomize);

    const common::Settings& settings = common::GetSettings();
    profiles_ = common::EnumerateProfiles(common::GetController(), common::ProgramFolder() + L"settings\\backlight");
    std::vector<std::wstring> names;
    // Stays -1 when no profile matches the settings, so the page opens without naming a profile
    // that was not chosen.
    int selected = -1;
    for (size_t i = 0; i < profiles_.size(); ++i) {
      names.push_back(profiles_[i].name);
      // The last profile of both the chosen name and the chosen file.
      if (SameName(profiles_[i].name, settings.backlightProfile) && SameName(profiles_[i].file, settings.backlightFile))
        selected = static_cast<int>(i);
    }
    FillCombo(window(), IDC_BACKLIGHT_PROFILE, names, selected);
    CheckDlgButton(window(), IDC_BACKLIGHT_AUTODETECT, settings.backlightAuto ? BST_CHECKED : BST_UNCHECKED);
    Layout();
    return TRUE;
  }

  void OnSize(int, int) override { Layout(); }

  void Apply() override {
    common::Settings& settings = common::GetSettings();
    const int index = ComboSelection(window(), IDC_BACKLIGHT_PROFILE);
    // An index outside the list leaves the stored file and profile untouched; the auto-detect flag
    // is taken over in either case.
    if (index >= 0 && index < static_cast<int>(profiles_.size())) {
      settings.backlightFile = profiles_[index].file;
      settings.backlightProfile = profiles_[index].name;
    }
    settings.backlightAuto = IsDlgButtonChecked(window(), IDC_BACKLIGHT_AUTODETECT) == BST_CHECKED;
    // The combo's index means nothing once this list is empty, so the profile has to be read
    // before this step.
    profiles_.clear();
  }

 private:
  void Layout() const {
    std::vector<FormBlock> blocks(1);
    blocks[0].lines = {{{IDC_BACKLIGHT_MODE_LABEL, FormFit::kLabel}, {IDC_BACKLIGHT_PROFILE, FormFit::kRest}}};
    LayOutForm(window(), VisiblePageArea(window()), blocks, FormLabels::kAboveWhenFits);
  }

  std::vector<common::BacklightProfile> profiles_;
};

}  // namespace

std::unique_ptr<ConfigPage> MakeBacklightPage(ConfigApp& app) { return std::make_unique<BacklightPage>(app); }

}  // namespace config
