// orlocfg: the About box.
#include "config/general/AboutBox.h"

#include <cstdio>
#include <vector>

#include "common/dialogs/DialogFrame.h"
#include "common/dialogs/DialogIds.h"
#include "common/update/UpdateResult.h"
#include "config/forms/FormLayout.h"
#include "config/frame/ConfigDialog.h"
#include "config/general/GeneralIds.h"

namespace config {

namespace {

// Shows the program's version, build number and web address in a modal dialog. OnInitDialog lets
// the base class prepare the screen and soft keys, then fills in the texts and only then calls
// Layout, so that the lines are broken for the final texts. Each later size change runs Layout
// again.
class AboutBox : public ConfigDialog {
 public:
  explicit AboutBox(ConfigApp& app) : ConfigDialog(app, IDD_ABOUT, IDM_OK_CANCEL) {}

 protected:
  BOOL OnInitDialog() override {
    ConfigDialog::OnInitDialog();
    wchar_t version[96] = {};
    // %ls means a wide string whichever way the C library reads a plain %s in wide formats.
    swprintf(version, 96, L"%ls (build %d)", common::kOwnVersionText, static_cast<int>(common::kOwnBuild));
    SetDlgItemTextW(window(), IDC_ABOUT_VERSION, version);
    SetDlgItemTextW(window(), IDC_ABOUT_ADDRESS, kMakerWebAddress);
    Layout();
    return TRUE;
  }

  void OnSize(int, int) override { Layout(); }

 private:
  void Layout() const {
    // One text a paragraph, each broken into lines where it needs to be.
    std::vector<FormBlock> blocks;
    for (int id : {IDC_ABOUT_VERSION, IDC_ABOUT_DESCRIPTION, IDC_ABOUT_COPYRIGHT, IDC_ABOUT_ADDRESS})
      blocks.push_back({.lines = {{{id, FormFit::kRest}}}});
    LayOutForm(window(), common::dialogs::ContentArea(window()), blocks);
  }
};

}  // namespace

void ShowAboutBox(ConfigApp& app, HWND owner) {
  AboutBox box(app);
  // Returns only after the dialog has closed, so the local object outlives its window. The result
  // is dropped because OK and Cancel mean the same here.
  box.Run(owner);
}

}  // namespace config
