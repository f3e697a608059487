// The gesture grid of orlo itself on a booted device, driven by the device's
// remote control: a stylus drag from the bar's task panel down onto the
// first cell opens the start menu; one that ends in the header band runs
// nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bar/gesture/GestureGrid.h"
#include "common/WindowNames.h"
#include "common/settings/ProgramFolder.h"
#include "state/Devctl.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

DWORD ProcessOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

// The widest bar item of the process in the taskbar: the task panel. The
// items are the taskbar's children; a window laid into another process's
// window may also be listed among the process's top-level windows.
HWND TaskPanelOf(HWND taskbar, DWORD process) {
  std::vector<HWND> candidates = testing_device::TopLevelWindowsOf(process);
  for (HWND c = GetWindow(taskbar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) candidates.push_back(c);
  HWND widest = nullptr;
  LONG width = 0;
  for (HWND c : candidates) {
    if (ProcessOf(c) != process || testing_device::ClassOf(c) != kBarItemWindowClass || !IsWindowVisible(c)) continue;
    RECT r{};
    GetWindowRect(c, &r);
    if (r.right - r.left > width) {
      width = r.right - r.left;
      widest = c;
    }
  }
  return widest;
}

// The popup window of the process, shown.
HWND PopupOf(DWORD process) {
  for (HWND w = FindWindowW(kPopupWindowClass, nullptr); w; w = FindWindowExW(nullptr, w, kPopupWindowClass, nullptr))
    if (ProcessOf(w) == process && IsWindowVisible(w)) return w;
  return nullptr;
}

class GesturesOfOrlo : public ::testing::Test {
 protected:
  void SetUp() override {
    common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
    DeleteFileW(testing_device::kOrloSettingsFile);
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
    orlo = DeviceProcess::Start(testing_device::kOrloProgram);
    ASSERT_TRUE(WaitUntil([&] { return (panel = TaskPanelOf(device->taskbar(), orlo.id())) != nullptr; }));
    WaitUntil([] { return false; }, 500ms);
  }
  void TearDown() override {
    if (HWND bar = FindWindowW(kBarWindowClass, nullptr)) PostMessageW(bar, WM_CLOSE, 0, 0);
    orlo.WaitForExit();
  }

  // A drag from the task panel (its middle, or from its top row) to the
  // screen point.
  bool DragTo(POINT end, bool fromTop = false) {
    RECT r{};
    GetWindowRect(panel, &r);
    const POINT start{(r.left + r.right) / 2, fromTop ? r.top + 1 : (r.top + r.bottom) / 2};
    const auto result = testing_device::RunDevctl(L"drag " + std::to_wstring(start.x) + L" " + std::to_wstring(start.y) +
                                                  L" " + std::to_wstring(end.x) + L" " + std::to_wstring(end.y));
    return result.finished && result.exitCode == 0;
  }

  // Where orlo's grid puts the cell on this screen with the built-in rows.
  static POINT CellCentre(int index) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    const RECT r = orlo::GestureCellRect(orlo::LayOutGestures({w, h}, w > h, 3), index);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  std::unique_ptr<BootedDevice> device;
  DeviceProcess orlo;
  HWND panel = nullptr;
};

TEST_F(GesturesOfOrlo, ADragOntoTheFirstCellOpensTheStartMenu) {
  ASSERT_EQ(PopupOf(orlo.id()), nullptr);
  ASSERT_TRUE(DragTo(CellCentre(0)));
  EXPECT_TRUE(WaitUntil([&] { return PopupOf(orlo.id()) != nullptr; }, 5s)) << testing_device::DescribeWindows();
  EXPECT_EQ(FindWindowW(kGestureGridClass, nullptr), nullptr) << "the grid is gone with the release";
  EXPECT_TRUE(orlo.running());
}

TEST_F(GesturesOfOrlo, ADragThatEndsInTheHeaderBandRunsNothing) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  const int header = orlo::LayOutGestures({w, h}, w > h, 3).header;
  RECT r{};
  GetWindowRect(panel, &r);
  // Far enough down to open the grid, ending above the cells.
  ASSERT_GT(header - 2, r.top + 1 + h / 20);
  ASSERT_TRUE(DragTo({(r.left + r.right) / 2, header - 2}, true));
  WaitUntil([] { return false; }, 1s);
  EXPECT_EQ(PopupOf(orlo.id()), nullptr);
  EXPECT_EQ(FindWindowW(kGestureGridClass, nullptr), nullptr);
  EXPECT_TRUE(orlo.running());
}

}  // namespace
