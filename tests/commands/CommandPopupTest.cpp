// The command-button row in the bar's own popup on the device: sized by the
// row, a tap or Enter carries out the button and closes the popup, and
// screenshots of the icon row (small and big icons) and the labelled list
// in the shipped skin under the system taskbar. With big icons the labelled
// list is taller than a landscape screen below the taskbar: it scrolls, and
// a press that wobbles still runs its button.
#include <gtest/gtest.h>

#include "CommandRecorder.h"
#include <objbase.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "bar/core/AppState.h"
#include "bar/app/BarWindow.h"
#include "bar/commands/CommandButton.h"
#include "bar/commands/CommandButtonRow.h"
#include "bar/app/Lifecycle.h"
#include "bar/core/MenuFont.h"
#include "bar/popup/PopupHost.h"
#include "bar/popup/ViewStack.h"
#include "bar/items/TaskPanel.h"
#include "common/BarMessages.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "common/appearance/Skin.h"
#include "platform/TapAndHold.h"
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

  // Posts a press at a point of the popup and the moves (relative to it) at
  // once; the release at the last one follows from another thread a moment
  // later, while this thread handles the press, so the press lasts longer
  // than a tap must.
  static void Press(HWND popup, POINT at, const std::vector<POINT>& moves) {
    PostMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    POINT last = at;
    for (POINT move : moves) {
      last = {at.x + move.x, at.y + move.y};
      PostMessageW(popup, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(last.x, last.y));
    }
    std::atomic<bool> released{false};
    std::thread release([&released, popup, last] {
      std::this_thread::sleep_for(60ms);
      PostMessageW(popup, WM_LBUTTONUP, 0, MAKELPARAM(last.x, last.y));
      released = true;
    });
    WaitUntil([&] { return released.load(); }, 5s);
    release.join();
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

// The labelled list with big icons (the default) and the default buttons,
// at the bottom of a stack of views as the task manager popup holds it
// under the system taskbar; the stack is as high as the screen allows.
class BigLabelledList : public CommandPopup {
 protected:
  void SetUp() override {
    CommandPopup::SetUp();
    if (HasFatalFailure()) return;
    common::GetSettings().barOptions->Options |= kOptionBigMenuIcons;
    buttons = orlo::BuildCommandButtons(panel->get(), 0x1FC);
    auto labelled = std::make_unique<orlo::LabelledCommandList>(skin);
    labelled->SetItems(skin, &buttons);
    view = labelled.get();
    stack.SetChild(orlo::ViewStack::kBottom, std::move(labelled));
    popup = Show(stack);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(view->GetRowCount(), 7);
  }
  void TearDown() override {
    orlo::ForgetPopupContent(&stack);
    CommandPopup::TearDown();
  }
  // The middle of a row in the popup, at the current offset.
  POINT Middle(int index) const {
    RECT row = view->ItemRect(index);
    return {(row.left + row.right) / 2, (row.top + row.bottom) / 2};
  }
  bool Landscape() const { return GetSystemMetrics(SM_CXSCREEN) > GetSystemMetrics(SM_CYSCREEN); }

  orlo::CommandButtonList buttons;
  orlo::ViewStack stack;
  orlo::LabelledCommandList* view = nullptr;
  HWND popup = nullptr;
};

TEST_F(BigLabelledList, ItsLastRowCanBeDraggedIntoSightAndTapped) {
  RECT taskbar{};
  GetClientRect(device->taskbar(), &taskbar);
  const int below = GetSystemMetrics(SM_CYSCREEN) - (taskbar.bottom - taskbar.top);
  RECT at{};
  GetWindowRect(popup, &at);
  EXPECT_LE(at.bottom, GetSystemMetrics(SM_CYSCREEN)) << "the popup ends at the screen's bottom edge";
  EXPECT_EQ(view->contentHeight > view->ViewHeight(), Landscape())
      << "seven rows of big icons are taller than a turned screen below the taskbar (" << below
      << " pixels) and fit an upright one; rows " << view->contentHeight << ", view " << view->ViewHeight();
  Screenshot(popup, "commands-list-big");

  // From the bottom of the view up to its top, past the end of the rows.
  const POINT from{view->rect.right / 2, view->rect.bottom - 4};
  Press(popup, from, {{0, -10}, {0, -30}, {0, view->rect.top + 4 - from.y}});
  EXPECT_TRUE(WaitUntil([&] { return !view->scroller.Running(); }, 5s)) << "the rows come to rest";
  EXPECT_EQ(view->offsetY, std::min(0, view->ViewHeight() - view->contentHeight))
      << "pulled past the end, the rows spring back to it";
  const RECT last = view->ItemRect(6);
  EXPECT_GE(last.top, view->rect.top) << "the last row is wholly in sight";
  EXPECT_LE(last.bottom, view->rect.bottom) << "the last row is wholly in sight";
  Screenshot(popup, "commands-list-big-end");
  EXPECT_NE(ShownPopup(), nullptr) << "a drag runs no button";
  EXPECT_TRUE(panel->Recorded().empty());

  Press(popup, Middle(6), {});
  EXPECT_TRUE(WaitUntil([] { return ShownPopup() == nullptr; })) << "the popup closes after the command";
  WaitUntil([&] { return !panel->Recorded().empty(); });
  EXPECT_EQ(panel->Recorded(), (std::vector<WPARAM>{CMD_EXIT})) << "the last row is exit";
}

TEST_F(BigLabelledList, APressThatWobblesStillRunsItsButtonAndTheRowsStay) {
  const int s = platform::TapAndHoldSlop();
  Press(popup, Middle(0), {{0, s}, {1, -s}, {-1, s - 1}, {0, 1}});
  EXPECT_TRUE(WaitUntil([] { return ShownPopup() == nullptr; })) << "the popup closes after the command";
  EXPECT_EQ(view->offsetY, 0) << "the rows stayed where they were";
  WaitUntil([&] { return !panel->Recorded().empty(); });
  EXPECT_EQ(panel->Recorded(), (std::vector<WPARAM>{orlo::kCommandCloseAll})) << "the first row is close all";
}

}  // namespace
