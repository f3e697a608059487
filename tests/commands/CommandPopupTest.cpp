// The command-button row in the bar's own popup on the device: sized by the
// row, a tap or Enter carries out the button and closes the popup, and
// screenshots of the icon row (small and big icons) and the labelled list
// in the shipped skin under the system taskbar.
#include <gtest/gtest.h>

#include "CommandRecorder.h"
#include <objbase.h>

#include <chrono>
#include <thread>

#include "bar/core/AppState.h"
#include "bar/app/BarWindow.h"
#include "bar/commands/CommandButton.h"
#include "bar/commands/CommandButtonRow.h"
#include "bar/app/Lifecycle.h"
#include "bar/core/MenuFont.h"
#include "bar/popup/PopupHost.h"
#include "bar/items/TaskPanel.h"
#include "common/BarMessages.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "common/appearance/Skin.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using testing_device::BootedDevice;
using testing_device::WaitUntil;

HWND ShownPopup() {
  HWND popup = FindWindowW(kPopupWindowClass, nullptr);
  return popup && IsWindowVisible(popup) ? popup : nullptr;
}

// Takes the view out of the popup host when a test ends, however it ends.
struct ShownView {
  orlo::PopupContent* view;
  ~ShownView() { orlo::ForgetPopupContent(view); }
};

class CommandPopup : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
    common::GetLangTable().instance = instance;
    common::GetLangTable().LoadLanguage(L"english.lang.txt");
    orlo::RegisterBarWindowClass(instance);
  }

  void SetUp() override {
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
    bar = orlo::CreateBarWindow(GetModuleHandleW(nullptr));
    ASSERT_NE(bar, nullptr);
    orlo::App().barWindow = bar;
    panel = std::make_unique<commands_test::CommandRecorder>();
    common::Settings& settings = common::GetSettings();
    savedOptions = settings.barOptions->Options;
    // The device's settings may ask for big icons; each test says.
    settings.barOptions->Options &= ~kOptionBigMenuIcons;
    settings.tapTime = 0;
    skin = &common::GetSkin();
    skin->LoadTheme(settings.barOptions->Theme);
    orlo::RebuildSkinBackgrounds();
    orlo::App().menuIconSize = orlo::MenuIconSize(settings);
    orlo::RebuildMenuFont();
  }

  void TearDown() override {
    common::GetSettings().barOptions->Options = savedOptions;
    orlo::DestroyPopupHost();
    common::DestroySkin();
    DestroyWindow(bar);
  }

  // Shows the view where the task manager opens: at the screen's right
  // edge (moved left to fit) under the system taskbar.
  HWND Show(orlo::ScrollView& view) {
    RECT taskbar{};
    GetClientRect(device->taskbar(), &taskbar);
    if (!orlo::ShowPopup(orlo::GetPopupHost(), &view, GetSystemMetrics(SM_CXSCREEN), taskbar.bottom)) return nullptr;
    HWND popup = ShownPopup();
    if (popup) testing_device::Settle(popup);
    return popup;
  }

  void Screenshot(HWND popup, const std::string& name) {
    RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    testing_device::Settle(popup);
    WaitUntil([] { return false; }, 300ms);
    EXPECT_TRUE(testing_device::SaveScreenshot(name));
  }

  std::unique_ptr<BootedDevice> device;
  HWND bar = nullptr;
  // Stands for the task panel's window.
  std::unique_ptr<commands_test::CommandRecorder> panel;
  common::Skin* skin = nullptr;
  uint32_t savedOptions = 0;
};

TEST_F(CommandPopup, TheIconRowFillsThePopupAndATapRunsTheButtonAndClosesIt) {
  orlo::CommandButtonList list = orlo::BuildCommandButtons(panel->get(), 0x1FD);
  orlo::CommandButtonRow row;
  ShownView shown{&row};
  row.SetItems(skin, &list);
  const SIZE size = row.GetPreferredSize();
  HWND popup = Show(row);
  ASSERT_NE(popup, nullptr);
  RECT at{};
  GetWindowRect(popup, &at);
  EXPECT_EQ(at.right - at.left, size.cx);
  EXPECT_EQ(at.bottom - at.top, size.cy);
  EXPECT_EQ(at.right, GetSystemMetrics(SM_CXSCREEN)) << "moved left to fit the screen";
  SendMessageW(popup, WM_KEYDOWN, VK_RIGHT, 0);
  Screenshot(popup, "commands-row");

  // A tap on the last cell (exit): the release follows a moment later.
  const int cell = GetSystemMetrics(SM_CXSMICON) + 6;
  const POINT exit{7 * cell + cell / 2, size.cy / 2};
  ASSERT_EQ(row.HitTest(exit.x, exit.y), 7);
  PostMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(exit.x, exit.y));
  std::thread release([&] {
    std::this_thread::sleep_for(60ms);
    PostMessageW(popup, WM_LBUTTONUP, 0, MAKELPARAM(exit.x, exit.y));
  });
  EXPECT_TRUE(WaitUntil([] { return ShownPopup() == nullptr; })) << "the popup closes after the command";
  release.join();
  WaitUntil([&] { return !panel->Recorded().empty(); });
  EXPECT_EQ(panel->Recorded(), (std::vector<WPARAM>{CMD_EXIT}));
  EXPECT_EQ(row.GetRowCount(), 0) << "the closed row forgot its buttons";
}

TEST_F(CommandPopup, BigIcons) {
  common::GetSettings().barOptions->Options |= kOptionBigMenuIcons;
  orlo::CommandButtonList list = orlo::BuildCommandButtons(panel->get(), 0x1FD);
  orlo::CommandButtonRow row;
  ShownView shown{&row};
  row.SetItems(skin, &list);
  HWND popup = Show(row);
  ASSERT_NE(popup, nullptr);
  RECT at{};
  GetWindowRect(popup, &at);
  EXPECT_EQ(at.bottom - at.top, GetSystemMetrics(SM_CXICON) + 6);
  Screenshot(popup, "commands-row-big");
}

TEST_F(CommandPopup, TheLabelledListAndEnter) {
  orlo::CommandButtonList list = orlo::BuildCommandButtons(panel->get(), 0x1FD);
  orlo::LabelledCommandList view;
  ShownView shown{&view};
  view.SetItems(skin, &list);
  const SIZE size = view.GetPreferredSize();
  HWND popup = Show(view);
  ASSERT_NE(popup, nullptr);
  RECT at{};
  GetWindowRect(popup, &at);
  EXPECT_EQ(at.right - at.left, size.cx);
  EXPECT_EQ(at.bottom - at.top, size.cy);
  SendMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
  Screenshot(popup, "commands-list");
  // Close all is the second row.
  SendMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(WaitUntil([] { return ShownPopup() == nullptr; }));
  WaitUntil([&] { return !panel->Recorded().empty(); });
  EXPECT_EQ(panel->Recorded(), (std::vector<WPARAM>{orlo::kCommandCloseAll}));
}

}  // namespace
