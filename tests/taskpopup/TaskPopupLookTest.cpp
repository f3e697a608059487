// Screenshots of the task manager popup on every screen: five tasks with
// their close marks above the command row, the same with the commands as a
// labelled list, and that list with big icons, which on a turned screen is
// taller than the room below the taskbar and must leave the task list its
// share.
#include <gtest/gtest.h>
#include <objbase.h>

#include <chrono>
#include <string>
#include <vector>

#include "bar/app/Lifecycle.h"
#include "bar/commands/CommandButtonRow.h"
#include "bar/core/AppState.h"
#include "bar/core/MenuFont.h"
#include "bar/items/BarItems.h"
#include "bar/items/TaskPanel.h"
#include "bar/popup/PopupHost.h"
#include "bar/taskpopup/TaskPopup.h"
#include "common/BarMessages.h"
#include "common/OptionBits.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "support/DeviceHarness.h"
#include "tasks/TaskTesting.h"

namespace {

using namespace std::chrono_literals;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

// Starts the whole bar on a freshly booted device for each look, opens the task manager popup over
// five sample tasks, measures it and saves a picture. The look's options are added to the settings
// when the bar is already running, so whatever was sized from them has to be rebuilt before the
// popup is requested. The request is a posted message, so the popup exists only after messages
// have been served, and measuring waits until it has settled.
struct LookCase {
  const char* name;
  uint32_t options;  // general options added
};

class TaskPopupLook : public ::testing::TestWithParam<LookCase> {
 protected:
  static void SetUpTestSuite() {
    // The tests run on this thread, which joins a single-threaded apartment before any of them
    // boots a device.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const wchar_t value[] = L"exefile";
    RegSetKeyValueW(HKEY_CLASSES_ROOT, L".exe", nullptr, REG_SZ, value, sizeof(value));
  }
  // A settings file left by an earlier run is deleted before InitBar, so the bar starts without
  // it. The device comes before the bar, which needs its shell.
  void SetUp() override {
    common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
    DeleteFileW(common::SettingsFilePath().c_str());
    tasks_test::WriteIgnoreFile({});
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
    orlo::InitBar(GetModuleHandleW(nullptr));
    ASSERT_NE(orlo::CurrentTaskPanel(), nullptr);
  }
  void TearDown() override {
    // The handle is read before Shutdown, after which the application state may no longer hold it.
    HWND bar = orlo::App().barWindow;
    orlo::Shutdown();
    DestroyWindow(bar);
    DeleteFileW(common::SettingsFilePath().c_str());
  }
  // Released with the fixture, after TearDown, so the device outlives the bar.
  std::unique_ptr<BootedDevice> device;
};

TEST_P(TaskPopupLook, FiveTasksWithCloseMarksAndTheCommands) {
  const LookCase& look = GetParam();
  DeviceProcess programs[5];
  const wchar_t* names[][2] = {{L"notes", L""}, {L"tasks", L""}, {L"calculator", L""}, {L"reminder", L""},
                               {L"notes", L"--title Journal"}};
  for (int i = 0; i < 5; ++i) ASSERT_NE(device->StartSampleWindow(programs[i], names[i][0], names[i][1], true), nullptr);
  common::Settings& settings = common::GetSettings();
  settings.barOptions->Options |= look.options;
  // Icon size first, then the font, then the tasks, whose rows have to be measured with the new
  // sizes.
  if (look.options & kOptionBigMenuIcons) {
    orlo::App().menuIconSize = orlo::MenuIconSize(settings);
    orlo::RebuildMenuFont();
    orlo::ResetTasks(orlo::CurrentTaskPanel()->Tasks());  // the tasks' rows measured again
  }
  // Close all, the rotations, options and exit.
  settings.barOptions->taskPanel.options = 0x1FC;
  orlo::CurrentTaskPanel()->LayOut();
  PostMessageW(orlo::App().barWindow, BARMSG_TASK_MANAGER, 0, 0);
  HWND popup = nullptr;
  // The condition also stores the handle, so the window that ended the wait is the one measured
  // below.
  ASSERT_TRUE(WaitUntil([&] { return (popup = orlo::CurrentPopupWindow()) != nullptr; }, 5s));
  testing_device::Settle(popup);
  WaitUntil([] { return false; }, 500ms);

  orlo::ViewStack& content = *orlo::CurrentTaskPanel()->TaskPopup();
  orlo::TaskListView& list = *orlo::TaskListOf(content);
  EXPECT_GE(list.GetRowCount(), 5);
  const orlo::ScrollView* commands = content.Child(orlo::ViewStack::kBottom);
  ASSERT_NE(commands, nullptr);
  RECT window{};
  GetWindowRect(popup, &window);
  EXPECT_LE(window.right, GetSystemMetrics(SM_CXSCREEN)) << "on the screen";
  const int listHeight = list.rect.bottom - list.rect.top;
  const int rowHeight = list.rows.front()->height;
  // With rows of 40 and a content of 200 the list must keep min(200, 80) = 80, two rows; a content
  // of 40 would need just 40.
  EXPECT_GE(listHeight, std::min(list.contentHeight, 2 * rowHeight)) << "the task list keeps its share";
  EXPECT_GT(commands->rect.bottom - commands->rect.top, 0);
  // The check on right edges applies to buttons side by side, so it is left out when the commands
  // form a list.
  if (auto* row = dynamic_cast<const orlo::CommandButtonRow*>(commands); row && !(look.options & kOptionCommandButtonsAsList)) {
    auto* icons = const_cast<orlo::CommandButtonRow*>(row);
    for (int i = 0; i < icons->GetRowCount(); ++i)
      EXPECT_LE(icons->ItemRect(i).right, icons->rect.right) << "button " << i << " is cut off";
  }
  EXPECT_TRUE(testing_device::SaveScreenshot(std::string("task-popup-") + look.name));
}

INSTANTIATE_TEST_SUITE_P(Looks, TaskPopupLook,
                         ::testing::Values(LookCase{"icons", 0}, LookCase{"list", kOptionCommandButtonsAsList},
                                           LookCase{"big-list", kOptionCommandButtonsAsList | kOptionBigMenuIcons}),
                         [](const auto& info) {
                           // Test names may not contain a hyphen, so "big-list" becomes "big_list"
                           // here while the screenshot keeps the hyphen.
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
