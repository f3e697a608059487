// orlo's bar items on the device: the task panel and the two gauges inside
// the system taskbar at the rectangles their zones give, placed again when
// the screen turns, removed or made again by a reload as the option bits
// say, and none left behind by an orlo that ended cleanly.
#include <gtest/gtest.h>

#include <vector>

#include "bar/BarDiagnostics.h"
#include "common/BarMessages.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "platform/PostMessageAnywhere.h"
#include "support/DeviceHarness.h"
#include "common/WindowNames.h"
#include "support/OrloSettings.h"

namespace {

using namespace std::chrono_literals;
using testing_device::kOrloProgram;
using testing_device::kOrloSettingsFile;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

constexpr unsigned kBattery = 0x2000, kMemory = 0x100;
// The built-in general options, both gauges among them.
constexpr unsigned kDefaults = 0xE37DF762u;

// The built-in settings of this screen with other option bits, written as
// orlocfg writes them.
void WriteOptions(unsigned options) {
  ASSERT_TRUE(testing_device::SaveBuiltInSettings(
      [&](common::Settings& settings) { settings.barOptions->Options = options; }));
}

// orlo's item windows laid into the taskbar, with their rectangles in the
// taskbar's client coordinates.
struct ItemWindow {
  HWND window;
  RECT rect;
};
std::vector<ItemWindow> ItemsIn(HWND taskbar, DWORD process) {
  std::vector<ItemWindow> items;
  for (HWND w : testing_device::TopLevelWindowsOf(process)) {
    if (testing_device::ClassOf(w) != kBarItemWindowClass || GetParent(w) != taskbar || !IsWindowVisible(w)) continue;
    RECT r{};
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, taskbar, reinterpret_cast<POINT*>(&r), 2);
    items.push_back({w, r});
  }
  for (HWND c = GetWindow(taskbar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(c, &owner);
    if (owner != process || !IsWindowVisible(c)) continue;
    RECT r{};
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, taskbar, reinterpret_cast<POINT*>(&r), 2);
    items.push_back({c, r});
  }
  return items;
}

HWND ItemAt(const std::vector<ItemWindow>& items, const RECT& rect) {
  for (const auto& item : items)
    if (EqualRect(&item.rect, &rect)) return item.window;
  return nullptr;
}

class BarItemsOfOrlo : public ::testing::Test {
 protected:
  void SetUp() override {
    common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
    // The built-in zones are scaled by the taskbar: written once it exists.
    WriteOptions(kDefaults);
    orlo = DeviceProcess::Start(kOrloProgram);
    ASSERT_TRUE(WaitUntil([&] { return (bar = FindWindowW(kBarWindowClass, nullptr)) != nullptr; }));
  }
  void TearDown() override {
    common::DestroySettings();
    DeleteFileW(kOrloSettingsFile);
  }

  // The rectangles orlo computes from the same settings file, on this screen.
  struct Zones {
    RECT panel, battery, memory;
  };
  static Zones Expected() {
    common::DestroySettings();
    const common::Settings& s = common::GetSettings();
    return {common::ZoneRect(s.taskPanelGeometry), common::ZoneRect(s.batteryGeometry),
            common::ZoneRect(s.memoryGeometry)};
  }

  bool Reload(unsigned options) {
    WriteOptions(options);
    return platform::PostMessageAnywhere(bar, WM_SETTINGCHANGE, RELOAD_SETTINGS, 0);
  }

  std::unique_ptr<BootedDevice> device;
  DeviceProcess orlo;
  HWND bar = nullptr;
};

TEST_F(BarItemsOfOrlo, TheItemsSitInTheTaskbarAtTheirZones) {
  const Zones zones = Expected();
  std::vector<ItemWindow> items;
  ASSERT_TRUE(WaitUntil([&] {
    items = ItemsIn(device->taskbar(), orlo.id());
    return items.size() == 3;
  })) << items.size() << " items\n" << testing_device::DescribeWindows();
  EXPECT_NE(ItemAt(items, zones.panel), nullptr) << "task panel";
  EXPECT_NE(ItemAt(items, zones.battery), nullptr) << "battery gauge";
  EXPECT_NE(ItemAt(items, zones.memory), nullptr) << "memory gauge";
  WaitUntil([] { return false; }, 1500ms);
  EXPECT_TRUE(testing_device::SaveScreenshot("orlo-bar"));
}

TEST_F(BarItemsOfOrlo, AfterATurnOfTheScreenTheItemsArePlacedAgain) {
  ASSERT_TRUE(WaitUntil([&] { return ItemsIn(device->taskbar(), orlo.id()).size() == 3; }));
  DeviceProcess rotate = DeviceProcess::Start(L"C:\\windows\\devctl.exe", L"rotate 90");
  ASSERT_TRUE(WaitUntil([&] { return !rotate.running(); }, 20s));
  const Zones zones = Expected();
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), testing_device::CurrentProfile().height) << "the screen did not turn";
  std::vector<ItemWindow> items;
  EXPECT_TRUE(WaitUntil([&] {
    items = ItemsIn(device->taskbar(), orlo.id());
    return ItemAt(items, zones.panel) && ItemAt(items, zones.battery) && ItemAt(items, zones.memory);
  })) << testing_device::DescribeWindows();
  WaitUntil([] { return false; }, 1000ms);
  EXPECT_TRUE(testing_device::SaveScreenshot("orlo-bar-turned"));
  DeviceProcess back = DeviceProcess::Start(L"C:\\windows\\devctl.exe", L"rotate 0");
  WaitUntil([&] { return !back.running(); }, 20s);
}

TEST_F(BarItemsOfOrlo, AReloadRemovesTheBatteryGaugeAndMakesItAgain) {
  const Zones zones = Expected();
  HWND battery = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (battery = ItemAt(ItemsIn(device->taskbar(), orlo.id()), zones.battery)); }));
  ASSERT_TRUE(Reload(kDefaults & ~kBattery));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(battery); })) << "the battery gauge's window stayed";
  EXPECT_EQ(ItemsIn(device->taskbar(), orlo.id()).size(), 2u);
  ASSERT_TRUE(Reload(kDefaults));
  HWND fresh = nullptr;
  EXPECT_TRUE(WaitUntil([&] { return (fresh = ItemAt(ItemsIn(device->taskbar(), orlo.id()), zones.battery)); }));
  EXPECT_NE(fresh, battery);
  // Both gauges off: only the task panel is left.
  ASSERT_TRUE(Reload(kDefaults & ~(kBattery | kMemory)));
  EXPECT_TRUE(WaitUntil([&] { return ItemsIn(device->taskbar(), orlo.id()).size() == 1; }));
}

TEST_F(BarItemsOfOrlo, AtTheEndNoItemIsLeftInTheTaskbar) {
  ASSERT_TRUE(WaitUntil([&] { return ItemsIn(device->taskbar(), orlo.id()).size() == 3; }));
  PostMessageW(bar, WM_CLOSE, 0, 0);
  ASSERT_TRUE(orlo.WaitForExit());
  EXPECT_EQ(bar_diagnostics::HowItEnded(orlo.handle()), "exit code 0") << "orlo must end cleanly, not crash";
  EXPECT_EQ(GetWindow(device->taskbar(), GW_CHILD), nullptr);
  EXPECT_EQ(FindWindowW(kBarItemWindowClass, nullptr), nullptr);
}

}  // namespace
