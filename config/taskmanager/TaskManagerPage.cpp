// orlocfg: the Taskmanager page: two option bits of the task panel, and the
// dialogs of its zone, its buttons, the exception list and the gesture map.
#include "config/taskmanager/TaskManagerPage.h"

#include <vector>

#include "common/OptionBits.h"
#include "common/TextIds.h"
#include "common/exceptions/ExceptionList.h"
#include "common/settings/Settings.h"
#include "config/buttons/ButtonDialogs.h"
#include "config/forms/FormLayout.h"
#include "config/taskmanager/TaskManagerDialogs.h"
#include "config/taskmanager/TaskmanagerIds.h"
#include "config/zones/ZoneSizeDialog.h"

namespace config {

namespace {

class TaskManagerPage : public ConfigPage {
 public:
  explicit TaskManagerPage(ConfigApp& app) : ConfigPage(app, IDD_TASKMANAGERPAGE, common::kTextTaskManager) {}

 protected:
  void OnSize(int, int) override { Layout(); }

  BOOL OnInitDialog() override {
    SetLabel(IDC_TASKS_ALIGN_LEFT, common::kTextIconsAlignLeft);
    SetLabel(IDC_TASKS_NOTIFICATIONS, common::kTextNotifications);
    SetLabel(IDC_TASKS_SIZE, common::kTextSize);
    SetLabel(IDC_TASKS_BUTTONS, common::kTextButtons);
    SetLabel(IDC_TASKS_EXCEPTIONS, common::kTextExceptions);
    SetLabel(IDC_TASKS_GESTURES, common::kTextGestures);
    const uint32_t options = Options();
    CheckDlgButton(window(), IDC_TASKS_ALIGN_LEFT, options & kTaskOptionFixedSlots ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window(), IDC_TASKS_NOTIFICATIONS,
                   options & kTaskOptionNoNotifyButton ? BST_UNCHECKED : BST_CHECKED);
    Layout();
    return TRUE;
  }

  void Apply() override {
    uint32_t& options = common::GetSettings().barOptions->taskPanel.options;
    SetBit(options, kTaskOptionFixedSlots, IsDlgButtonChecked(window(), IDC_TASKS_ALIGN_LEFT) == BST_CHECKED);
    SetBit(options, kTaskOptionNoNotifyButton, IsDlgButtonChecked(window(), IDC_TASKS_NOTIFICATIONS) != BST_CHECKED);
  }

  bool OnCommand(WORD id, WORD code, HWND control) override {
    if (code != BN_CLICKED) return ConfigPage::OnCommand(id, code, control);
    switch (id) {
      case IDC_TASKS_SIZE:
        EditSize();
        return true;
      case IDC_TASKS_BUTTONS:
        EditBarButtons();
        return true;
      case IDC_TASKS_EXCEPTIONS:
        EditExceptionFile();
        return true;
      case IDC_TASKS_GESTURES:
        EditGestures();
        return true;
      default:
        return ConfigPage::OnCommand(id, code, control);
    }
  }

 private:
  static uint32_t Options() { return common::GetSettings().barOptions->taskPanel.options; }

  static void SetBit(uint32_t& options, uint32_t bit, bool on) { options = on ? options | bit : options & ~bit; }

  void EditSize() {
    common::Settings& settings = common::GetSettings();
    common::ZoneGeometry geometry = settings.taskPanelGeometry;
    if (EditZone(app(), window(), geometry)) settings.taskPanelGeometry = geometry;
  }

  // The dialog edits copies of the user's buttons; the built-in ones (which
  // are never stored) stay after them as they are.
  void EditBarButtons() {
    common::Settings& settings = common::GetSettings();
    ButtonList edited;
    for (const auto& button : settings.barButtons)
      if (button->IsUserButton()) edited.push_back(std::make_unique<common::BarButton>(*button));
    if (!EditButtons(app(), window(), edited)) return;
    for (auto& button : settings.barButtons)
      if (!button->IsUserButton()) edited.push_back(std::move(button));
    settings.barButtons = std::move(edited);
  }

  // The list is read each time and written at once on OK, whatever the
  // sheet's end.
  void EditExceptionFile() {
    config::EditExceptionFile(app(), window(), common::ExceptionList::DefaultPath());
  }

  void EditGestures() {
    common::GestureMap& gestures = common::GetSettings().gestures;
    int rows = gestures.rows;
    bool hideIcons = gestures.hideIcons;
    if (!EditGestureMap(app(), window(), rows, hideIcons)) return;
    gestures.rows = rows;
    gestures.hideIcons = hideIcons;
  }

  // The check boxes, then the dialogs' buttons in rows that wrap; in the
  // part of the page that can be seen (the sheet may be made larger than
  // the screen it is on).
  void Layout() {
    std::vector<FormBlock> blocks(2);
    blocks[0].lines = {{{IDC_TASKS_ALIGN_LEFT, FormFit::kRest}}, {{IDC_TASKS_NOTIFICATIONS, FormFit::kRest}}};
    blocks[1].lines = {{{IDC_TASKS_SIZE, FormFit::kWrap},
                        {IDC_TASKS_BUTTONS, FormFit::kWrap},
                        {IDC_TASKS_EXCEPTIONS, FormFit::kWrap},
                        {IDC_TASKS_GESTURES, FormFit::kWrap}}};
    LayOutForm(window(), VisiblePageArea(window()), blocks);
  }
};

}  // namespace

std::unique_ptr<ConfigPage> MakeTaskManagerPage(ConfigApp& app) { return std::make_unique<TaskManagerPage>(app); }

}  // namespace config
