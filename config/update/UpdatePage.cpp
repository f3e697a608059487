// orlocfg: the Update page.
#include "config/update/UpdatePage.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/TextIds.h"
#include "common/settings/Settings.h"
#include "common/update/UpdateAddress.h"
#include "common/update/UpdateCheck.h"
#include "common/update/UpdateResult.h"
#include "config/forms/FormLayout.h"
#include "config/frame/ComboBox.h"
#include "config/update/UpdateIds.h"
#include "platform/Handles.h"
#include "platform/ShellRun.h"

namespace config {

namespace {

// The lowest build that counts as newer than this one.
constexpr int32_t kNewerBuild = common::kOwnBuild + 1;

// What the page and its check's worker share. The worker may outlive the
// page (the sheet can end while the server has not answered), so each
// holds the state; the worker touches the page only through its status
// line and a posted message, both of which fail harmlessly once the page
// is gone.
struct UpdateCheckState {
  common::UpdateResult result;
  std::wstring address;
  std::wstring connecting, reading, upToDate, noAnswer;
};

void SetStatus(HWND status, const std::wstring& text) { SetWindowTextW(status, text.c_str()); }

DWORD WINAPI CheckOnDemand(void* parameter) {
  std::unique_ptr<std::shared_ptr<UpdateCheckState>> held(static_cast<std::shared_ptr<UpdateCheckState>*>(parameter));
  UpdateCheckState& state = **held;
  common::UpdateResult& result = state.result;
  const int answered = common::CheckForUpdate(result, state.address, state.connecting, state.reading);
  if (answered == 1 && result.found) {
    if (result.build < kNewerBuild)
      SetStatus(result.statusWindow, state.upToDate);
    else
      PostMessageW(GetParent(result.statusWindow), kUpdatePageNewerBuild, 0, 0);
  } else {
    SetStatus(result.statusWindow, state.noAnswer);
  }
  return 0;
}

class UpdatePage : public ConfigPage {
 public:
  explicit UpdatePage(ConfigApp& app)
      : ConfigPage(app, IDD_UPDATEPAGE, common::kTextUpdatePage), state_(std::make_shared<UpdateCheckState>()) {}

 protected:
  BOOL OnInitDialog() override {
    SetLabel(IDC_UPDATE_MODE_LABEL, common::kTextCheckNewVersion);
    SetLabel(IDC_UPDATE_CHECK, common::kTextCheckNewVersion);
    FillCombo(window(), IDC_UPDATE_MODE,
              {Text(common::kTextCheckNever), Text(common::kTextCheckDaily), Text(common::kTextCheckManually)},
              common::GetSettings().checkUpdate);
    Layout();
    return TRUE;
  }

  void OnSize(int, int) override { Layout(); }

  INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != kUpdatePageNewerBuild) return ConfigPage::DialogProc(message, wParam, lParam);
    OfferDownload();
    return TRUE;
  }

  bool OnCommand(WORD id, WORD code, HWND) override {
    if (id != IDC_UPDATE_CHECK || code != BN_CLICKED) return false;
    if (state_->result.found)
      Download();
    else
      StartCheck();
    return true;
  }

  void Apply() override {
    if (const int mode = ComboSelection(window(), IDC_UPDATE_MODE); mode >= 0) common::GetSettings().checkUpdate = mode;
  }

 private:
  void Layout() const {
    // The status keeps room for the texts the check puts there meanwhile.
    std::vector<FormBlock> blocks(1);
    blocks[0].lines = {{{IDC_UPDATE_MODE_LABEL, FormFit::kLabel}, {IDC_UPDATE_MODE, FormFit::kRest}},
                       {{IDC_UPDATE_CHECK, FormFit::kText}},
                       {{.id = IDC_UPDATE_STATUS, .fit = FormFit::kRest, .lines = 3}}};
    LayOutForm(window(), VisiblePageArea(window()), blocks, FormLabels::kAboveWhenFits);
  }

  void StartCheck() {
    UpdateCheckState& state = *state_;
    state.result.statusWindow = Item(IDC_UPDATE_STATUS);
    state.address = common::UpdateAddress();
    state.connecting = Text(common::kTextConnecting);
    state.reading = Text(common::kTextReading);
    state.upToDate = Text(common::kTextUpToDate);
    state.noAnswer = Text(common::kTextNoAnswer);
    auto held = std::make_unique<std::shared_ptr<UpdateCheckState>>(state_);
    platform::UniqueHandle thread(CreateThread(nullptr, 0, CheckOnDemand, held.get(), 0, nullptr));
    if (!thread) {
      SetStatus(Item(IDC_UPDATE_STATUS), state.noAnswer);
      return;
    }
    held.release();  // the worker's now
    EnableWindow(Item(IDC_UPDATE_CHECK), FALSE);
  }

  // The worker has finished with the result: it names a newer build.
  void OfferDownload() {
    const common::UpdateResult& result = state_->result;
    wchar_t text[512] = {};
    swprintf(text, 512, L"%ls: %ls (build %d).", Text(common::kTextNewVersion).c_str(),
             result.version ? result.version->c_str() : L"", static_cast<int>(result.build));
    SetStatus(Item(IDC_UPDATE_STATUS), text);
    SetLabel(IDC_UPDATE_CHECK, common::kTextDownload);
    EnableWindow(Item(IDC_UPDATE_CHECK), TRUE);
    Layout();
  }

  // Only a web address goes to the shell; anything else the server named
  // could make it run or open something on the device itself.
  void Download() {
    const std::wstring url = state_->result.url.value_or(std::wstring());
    if (!common::IsWebAddress(url) || !platform::ShellRun(url)) SetStatus(Item(IDC_UPDATE_STATUS), common::kNothingDownloaded);
  }

  std::shared_ptr<UpdateCheckState> state_;
};

}  // namespace

std::unique_ptr<ConfigPage> MakeUpdatePage(ConfigApp& app) { return std::make_unique<UpdatePage>(app); }

}  // namespace config
