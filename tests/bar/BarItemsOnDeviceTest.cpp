// orlo's bar items on the device: the task panel and the two gauges inside
// the system taskbar at the rectangles their zones give, placed again when
// the screen turns, removed or made again by a reload as the option bits
// say, and none left behind by an orlo that ended cleanly.
#include <gtest/gtest.h>

#include <vector>

#include "bar/BarDiagnostics.h"
#include "common/BarMessages.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "platform/Handles.h"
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

// A settings file that opens but is no settings file (empty, garbage)
// brings the bar up as the built-in configuration does, and is left as it
// was; one saved as UTF-8 by a text editor is read.
TEST(BarItemsFromAnySettingsFile, TheBarComesUpWithItsItemsAndTheFileIsKept) {
  common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
  BootedDevice device;
  ASSERT_TRUE(device.ok());
  common::DestroySettings();
  common::Settings defaults;
  defaults.ApplyDefaults();
  const RECT panel = common::ZoneRect(defaults.taskPanelGeometry), battery = common::ZoneRect(defaults.batteryGeometry),
             memory = common::ZoneRect(defaults.memoryGeometry);
  // The built-in settings without the battery gauge, as UTF-8 with its mark.
  std::string utf8;
  {
    common::Settings edited;
    edited.ApplyDefaults();
    edited.barOptions->Options &= ~kBattery;
    const std::string utf16 = common::IniFile::Serialize(*edited.BuildTree()).substr(2);
    std::wstring text(utf16.size() / 2, L'\0');
    memcpy(text.data(), utf16.data(), text.size() * 2);
    utf8 = "\xEF\xBB\xBF";
    for (wchar_t c : text) utf8 += static_cast<char>(c);  // the built-in texts are ASCII
  }
  const struct {
    const char* what;
    std::string bytes;
    bool battery;
  } cases[] = {
      {"an empty file", "", true},
      {"garbage", std::string("\x13\x00\xA7\x91\xFF\x00\x00\x5D\xC3", 9), true},
      {"UTF-8 without the battery gauge", utf8, false},
  };
  CreateDirectoryW(testing_device::kOrloSettingsFolder, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      platform::UniqueFile file(CreateFileW(kOrloSettingsFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
      DWORD written = 0;
      ASSERT_TRUE(file && WriteFile(file.get(), c.bytes.data(), static_cast<DWORD>(c.bytes.size()), &written, nullptr));
    }
    DeviceProcess orlo = DeviceProcess::Start(kOrloProgram);
    HWND bar = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (bar = FindWindowW(kBarWindowClass, nullptr)) != nullptr; }));
    const size_t expected = c.battery ? 3 : 2;
    std::vector<ItemWindow> items;
    EXPECT_TRUE(WaitUntil([&] {
      items = ItemsIn(device.taskbar(), orlo.id());
      return items.size() == expected && ItemAt(items, panel) && ItemAt(items, memory) &&
             (ItemAt(items, battery) != nullptr) == c.battery;
    })) << items.size() << " items\n" << testing_device::DescribeWindows();
    EXPECT_EQ(bar_diagnostics::HowItEnded(orlo.handle()), "still running");
    PostMessageW(bar, WM_CLOSE, 0, 0);
    EXPECT_TRUE(orlo.WaitForExit());
    std::string kept;
    {
      platform::UniqueFile file(CreateFileW(kOrloSettingsFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
      char buffer[8192];
      DWORD read = 0;
      while (file && ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) kept.append(buffer, read);
    }
    EXPECT_EQ(kept, c.bytes) << "the file was changed";
  }
  DeleteFileW(kOrloSettingsFile);
  common::DestroySettings();
}

}  // namespace
