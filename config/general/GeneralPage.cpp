// orlocfg: the General page (language, colour scheme, close method, autorun) and the About box.
#include "config/general/GeneralPage.h"

#include <string>
#include <vector>

#include "common/TextIds.h"
#include "common/lang/LangTable.h"
#include "common/settings/Settings.h"
#include "config/colors/ColorEditor.h"
#include "config/colors/SchemeList.h"
#include "config/forms/FormLayout.h"
#include "config/frame/ComboBox.h"
#include "config/general/AboutBox.h"
#include "config/general/Autorun.h"
#include "config/general/GeneralIds.h"

namespace config {

namespace {

// The entry whose file name equals name (letter case aside), else the first.
template <typename Entry>
int EntryNamed(const std::vector<Entry>& entries, const std::wstring& name) {
  // The returned index also serves as the combo box selection. It is 0 for an empty list too,
  // where no entry has that index, so callers must not use it on the list unchecked.
  for (size_t i = 0; i < entries.size(); ++i)
    if (_wcsicmp(entries[i].fileName.c_str(), name.c_str()) == 0) return static_cast<int>(i);
  return 0;
}

template <typename Entry>
std::vector<std::wstring> DisplayNames(const std::vector<Entry>& entries) {
  std::vector<std::wstring> names;
  for (const Entry& entry : entries) names.push_back(entry.displayName);
  return names;
}

// The entry behind the combo box's selection, or null when nothing is selected or the index lies
// outside the list. The pointer goes into entries, so it is good only until that list is changed
// or cleared.
template <typename Entry>
const Entry* Selected(HWND page, int id, const std::vector<Entry>& entries) {
  const int index = ComboSelection(page, id);
  return index >= 0 && index < static_cast<int>(entries.size()) ? &entries[index] : nullptr;
}

// The lists are read when the dialog opens, and the user's choices stay in the controls until
// Apply writes them to the settings. The colour editor and the About box open straight from their
// buttons.
class GeneralPage : public ConfigPage {
 public:
  explicit GeneralPage(ConfigApp& app) : ConfigPage(app, IDD_GENERALPAGE, common::kTextGeneralPage) {}

 protected:
  BOOL OnInitDialog() override {
    SetLabel(IDC_GENERAL_LANGUAGE_LABEL, common::kTextLanguage);
    SetLabel(IDC_GENERAL_SCHEME_LABEL, common::kTextColorScheme);
    SetLabel(IDC_GENERAL_CLOSE_LABEL, common::kTextCloseButton);
    SetLabel(IDC_GENERAL_CUSTOMIZE, common::kTextCustomize);
    SetLabel(IDC_GENERAL_ABOUT, common::kTextAbout);
    SetLabel(IDC_GENERAL_AUTORUN, common::kTextAutorun);

    const common::Settings& settings = common::GetSettings();
    languages_ = common::ListLanguages();
    FillCombo(window(), IDC_GENERAL_LANGUAGE, DisplayNames(languages_), EntryNamed(languages_, settings.GetLanguage()));
    schemes_ = ListSchemes();
    FillCombo(window(), IDC_GENERAL_SCHEME, DisplayNames(schemes_), EntryNamed(schemes_, settings.barOptions->Theme));
    // The order of these texts is the stored value: 0 no action, 1 close on hold, 2 close on tap.
    // Apply writes the selected index back as it is, so moving a text would change what saved
    // settings mean.
    FillCombo(window(), IDC_GENERAL_CLOSE,
              {Text(common::kTextNoAction), Text(common::kTextCloseOnHold), Text(common::kTextCloseOnTap)},
              settings.GetCloseButton());
    // The box shows whether the autorun entry exists now; no value in the settings is read for it.
    CheckDlgButton(window(), IDC_GENERAL_AUTORUN, AutorunExists() ? BST_CHECKED : BST_UNCHECKED);
    Layout();
    return TRUE;
  }

  void OnSize(int, int) override { Layout(); }

  bool OnCommand(WORD id, WORD code, HWND) override {
    // Selection changes in the combo boxes carry other codes and need no handling here, since
    // Apply reads the selections itself.
    if (code != BN_CLICKED) return false;
    if (id == IDC_GENERAL_CUSTOMIZE) {
      Customize();
      return true;
    }
    if (id == IDC_GENERAL_ABOUT) {
      ShowAboutBox(app(), GetParent(window()));
      return true;
    }
    return false;
  }

  void Apply() override {
    common::Settings& settings = common::GetSettings();
    // With no valid selection the pointer is null and the stored language stays as it was; the
    // scheme below follows the same rule.
    if (const auto* language = Selected(window(), IDC_GENERAL_LANGUAGE, languages_))
      settings.SetLanguage(language->fileName);
    if (const auto* scheme = Selected(window(), IDC_GENERAL_SCHEME, schemes_))
      settings.barOptions->Theme = scheme->fileName.substr(0, common::kMaxNameUnits);
    // A negative index means nothing is selected, and the stored method is then kept.
    if (const int close = ComboSelection(window(), IDC_GENERAL_CLOSE); close >= 0) settings.SetCloseButton(close);
    const bool autorun = IsDlgButtonChecked(window(), IDC_GENERAL_AUTORUN) == BST_CHECKED;
    // Runs on every Apply, even when the box was not touched.
    if (autorun)
      CreateAutorun();
    else
      DeleteAutorun();
    languages_.clear();
    schemes_.clear();
  }

 private:
  void Layout() const {
    std::vector<FormBlock> blocks(1);
    blocks[0].lines = {
        {{IDC_GENERAL_LANGUAGE_LABEL, FormFit::kLabel}, {IDC_GENERAL_LANGUAGE, FormFit::kRest}},
        {{IDC_GENERAL_SCHEME_LABEL, FormFit::kLabel},
         {IDC_GENERAL_SCHEME, FormFit::kRest},
         {IDC_GENERAL_CUSTOMIZE, FormFit::kCompact}},
        {{IDC_GENERAL_CLOSE_LABEL, FormFit::kLabel}, {IDC_GENERAL_CLOSE, FormFit::kRest}},
        {{IDC_GENERAL_AUTORUN, FormFit::kRest}},
        {{IDC_GENERAL_ABOUT, FormFit::kText}}};
    LayOutForm(window(), VisiblePageArea(window()), blocks, FormLabels::kAboveWhenFits);
  }

  // The colour editor on the selected scheme; "Save as..." there may rename
  // the entry, which the list then shows.
  void Customize() {
    // The combo box index is used directly as the index into schemes_, hence the range check.
    const int index = ComboSelection(window(), IDC_GENERAL_SCHEME);
    if (index < 0 || index >= static_cast<int>(schemes_.size())) return;
    // A reference into schemes_, so the list must not grow, shrink or be reassigned while the
    // editor works on the entry.
    SchemeEntry& entry = schemes_[index];
    EditColorScheme(app(), GetParent(window()), entry);
    SetComboEntry(window(), IDC_GENERAL_SCHEME, index, entry.displayName);
  }

  // Both lists must keep the order of their combo boxes: item 2 in the box stands for element 2
  // here.
  std::vector<common::LanguageRecord> languages_;
  std::vector<SchemeEntry> schemes_;
};

}  // namespace

std::unique_ptr<ConfigPage> MakeGeneralPage(ConfigApp& app) { return std::make_unique<GeneralPage>(app); }

}  // namespace config
