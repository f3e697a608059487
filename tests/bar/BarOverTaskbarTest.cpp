// orlo's bar on the booted device stays with the system taskbar of the
// device's shell: seen over it after the platform's own start menu, a tap on
// the taskbar's title or battery strip, a turn of the screen and the Today
// screen coming forward; hidden with the taskbar while a full-screen program
// has it hidden, and back with it, at the zones of the screen as it is then.
//
// "Seen" is read from the screen: the battery strip (the top rows) and the
// memory gauge are drawn in the gauges' zone colours, while the taskbar
// paints each of those rows in one colour of its gradient, and a full-screen
// program's window is plain there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <map>
#include <vector>

#include "common/WindowNames.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "platform/Handles.h"
#include "state/Devctl.h"
#include "support/DeviceHarness.h"
#include "support/OrloSettings.h"

namespace {

using namespace std::chrono_literals;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

// One row of the screen, from x to x + width.
std::vector<COLORREF> ScreenRow(int x, int y, int width) {
  std::vector<COLORREF> row;
  if (width <= 0) return row;
  platform::WindowDc screen(nullptr);
  platform::UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -1, 1, 32, BI_RGB};
  void* bits = nullptr;
  platform::UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) return row;
  platform::SelectScope select(dc.get(), bitmap.get());
  BitBlt(dc.get(), 0, 0, width, 1, screen.get(), x, y, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const DWORD*>(bits);
  row.assign(pixels, pixels + width);
  return row;
}

// Whether the row holds a gauge's picture rather than one flat colour: its
// most common colour covers at most 80 % of it.
bool LooksLikeAGauge(const std::vector<COLORREF>& row) {
  if (row.empty()) return false;
  std::map<COLORREF, int> counts;
  int most = 0;
  for (COLORREF c : row) most = std::max(most, ++counts[c]);
  return most * 5 <= static_cast<int>(row.size()) * 4;
}

class BarOverTaskbar : public ::testing::Test {
 protected:
  void SetUp() override {
    common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
    ASSERT_TRUE(testing_device::SaveBuiltInSettings([](common::Settings&) {}));
    orlo = DeviceProcess::Start(testing_device::kOrloProgram);
    ASSERT_TRUE(WaitUntil([&] { return FindWindowW(kBarWindowClass, nullptr) != nullptr; }));
    ASSERT_TRUE(WaitUntil([&] { return VisibleItems() == 3; })) << testing_device::DescribeWindows();
    ASSERT_TRUE(StaysSeen()) << "the bar is not seen after orlo started\n" << testing_device::DescribeWindows();
  }
  void TearDown() override {
    if (turned) testing_device::RunDevctl(L"rotate 0");
    common::DestroySettings();
    DeleteFileW(testing_device::kOrloSettingsFile);
  }

  int VisibleItems() const {
    int n = 0;
    for (HWND w : testing_device::TopLevelWindowsOf(orlo.id()))
      n += testing_device::ClassOf(w) == kBarItemWindowClass && IsWindowVisible(w);
    return n;
  }

  // The gauges' zones on the screen as it is now (the taskbar lies at the
  // screen's top left, so its client coordinates are the screen's).
  static std::pair<RECT, RECT> GaugeZones() {
    common::DestroySettings();
    const common::Settings& s = common::GetSettings();
    return {common::ZoneRect(s.batteryGeometry), common::ZoneRect(s.memoryGeometry)};
  }

  // Both gauges show on the screen.
  static bool BarSeen() {
    const auto [battery, memory] = GaugeZones();
    const int middle = (memory.top + memory.bottom) / 2;
    return LooksLikeAGauge(ScreenRow(battery.left, battery.top, battery.right - battery.left)) &&
           LooksLikeAGauge(ScreenRow(memory.left, middle, memory.right - memory.left));
  }

  // Seen within a few seconds, and still seen a second later.
  static bool StaysSeen() {
    if (!WaitUntil(BarSeen, 8s)) return false;
    WaitUntil([] { return false; }, 1000ms);
    return BarSeen();
  }

  static bool MenuOpen() {
    HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu);
  }

  // Closes the platform's start menu with Escape, as the user would.
  void CloseMenu() {
    ASSERT_TRUE(WaitUntil(MenuOpen, 5s)) << "the platform's start menu did not open";
    PostMessageW(device->taskbar(), WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(device->taskbar(), WM_KEYUP, VK_ESCAPE, 0);
    ASSERT_TRUE(WaitUntil([] { return !MenuOpen(); }, 5s)) << "the platform's start menu stayed open";
  }

  void Devctl(const std::wstring& arguments) {
    const auto result = testing_device::RunDevctl(arguments);
    ASSERT_EQ(result.exitCode, 0u) << "devctl " << testing::PrintToString(arguments) << ": " << result.err;
  }

  void Turn(int degrees) {
    Devctl(L"rotate " + std::to_wstring(degrees));
    turned = degrees != 0;
  }

  std::unique_ptr<BootedDevice> device;
  DeviceProcess orlo;
  bool turned = false;
};

// Where the task panel ends, the taskbar's own picture goes on: every row
// of the panel's right edge meets the taskbar's first column beside it
// without a step in colour.
TEST_F(BarOverTaskbar, TheBarAndTheTaskbarJoinWithoutASeam) {
  common::DestroySettings();
  const RECT panel = common::ZoneRect(common::GetSettings().taskPanelGeometry);
  ASSERT_GT(panel.right, 2);
  auto channelStep = [](COLORREF a, COLORREF b) {
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
  };
  std::string steps;
  for (int y = panel.top; y < panel.bottom; ++y) {
    const std::vector<COLORREF> row = ScreenRow(panel.right - 2, y, 4);
    ASSERT_EQ(row.size(), 4u);
    // Inside the panel and inside the taskbar the gradient moves by a few
    // levels a pixel; across the join by no more.
    const int across = channelStep(row[1], row[2]);
    const int within = std::max(channelStep(row[0], row[1]), channelStep(row[2], row[3]));
    if (across > within + 3) steps += " row " + std::to_string(y) + ": " + std::to_string(across);
  }
  EXPECT_EQ(steps, "") << "a seam where the task panel ends (x " << panel.right << ")";
  EXPECT_TRUE(testing_device::SaveScreenshot("bar-join"));
}

TEST_F(BarOverTaskbar, AfterThePlatformsStartMenuTheBarIsSeen) {
  // A hold on orlo's start button opens the platform's own start menu.
  Devctl(L"hold 12 13");
  CloseMenu();
  EXPECT_TRUE(StaysSeen()) << testing_device::DescribeWindows();
  EXPECT_TRUE(testing_device::SaveScreenshot("bar-after-platform-menu"));
}

TEST_F(BarOverTaskbar, AfterATapOnTheTaskbarsTitleOrBatteryStripTheBarIsSeen) {
  RECT client{};
  GetClientRect(device->taskbar(), &client);
  const struct {
    const char* what;
    std::function<void()> tap;
  } cases[] = {
      {"the taskbar's title", [&] { BootedDevice::Tap(device->taskbar(), {client.right / 3, client.bottom / 2}); }},
      {"the battery strip", [&] { Devctl(L"tap " + std::to_wstring(client.right / 2) + L" 0"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.tap();
    CloseMenu();
    EXPECT_TRUE(StaysSeen()) << testing_device::DescribeWindows();
  }
}

TEST_F(BarOverTaskbar, AfterATurnOfTheScreenTheBarIsSeen) {
  Turn(90);
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), testing_device::CurrentProfile().height) << "the screen did not turn";
  EXPECT_TRUE(StaysSeen()) << testing_device::DescribeWindows();
  EXPECT_TRUE(testing_device::SaveScreenshot("bar-turned"));
  Turn(0);
  EXPECT_TRUE(StaysSeen()) << testing_device::DescribeWindows();
}

TEST_F(BarOverTaskbar, WhenTheTodayScreenComesForwardTheBarIsSeen) {
  DeviceProcess notes;
  ASSERT_NE(device->StartSampleWindow(notes, L"notes", L"", true), nullptr);
  ASSERT_TRUE(StaysSeen()) << testing_device::DescribeWindows();
  ASSERT_TRUE(testing_device::BringForward(device->today()));
  EXPECT_TRUE(StaysSeen()) << testing_device::DescribeWindows();
}

TEST_F(BarOverTaskbar, AFullScreenProgramHidesTheBarWithTheTaskbarAndGivesBothBack) {
  DeviceProcess game;
  HWND window = device->StartSampleWindow(game, L"notes", L"--fullscreen", true);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(device->taskbar()); })) << "the taskbar stayed";
  EXPECT_TRUE(WaitUntil([&] { return VisibleItems() == 0; })) << testing_device::DescribeWindows();
  WaitUntil([] { return false; }, 500ms);
  EXPECT_FALSE(BarSeen()) << "the bar stayed over the full-screen program";
  EXPECT_TRUE(testing_device::SaveScreenshot("bar-full-screen"));

  // The program gives the taskbar back (a tap on it, in the sample).
  BootedDevice::Tap(window, {40, GetSystemMetrics(SM_CYSCREEN) / 2});
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(device->taskbar()); })) << "the taskbar did not come back";
  EXPECT_TRUE(WaitUntil([&] { return VisibleItems() == 3; })) << testing_device::DescribeWindows();
  EXPECT_TRUE(StaysSeen()) << testing_device::DescribeWindows();

  // Hidden again by the program, and back once it has ended.
  BootedDevice::Tap(window, {40, GetSystemMetrics(SM_CYSCREEN) / 2});
  EXPECT_TRUE(WaitUntil([&] { return VisibleItems() == 0; })) << testing_device::DescribeWindows();
  TerminateProcess(game.handle(), 0);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(device->taskbar()) && VisibleItems() == 3; }))
      << testing_device::DescribeWindows();
  EXPECT_TRUE(StaysSeen()) << testing_device::DescribeWindows();
}

TEST_F(BarOverTaskbar, TheBarComesBackAtTheZonesOfATurnedScreen) {
  DeviceProcess game;
  HWND window = device->StartSampleWindow(game, L"notes", L"--fullscreen", true);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return VisibleItems() == 0; })) << testing_device::DescribeWindows();
  Turn(90);
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), testing_device::CurrentProfile().height) << "the screen did not turn";
  WaitUntil([] { return false; }, 1000ms);
  EXPECT_EQ(VisibleItems(), 0) << "a turn of the screen showed the bar over the full-screen program";
  EXPECT_FALSE(IsWindowVisible(device->taskbar()));

  BootedDevice::Tap(window, {40, GetSystemMetrics(SM_CYSCREEN) / 2});
  ASSERT_TRUE(WaitUntil([&] { return VisibleItems() == 3; })) << testing_device::DescribeWindows();
  const auto [battery, memory] = GaugeZones();
  auto placed = [&](const RECT& zone) {
    for (HWND w : testing_device::TopLevelWindowsOf(orlo.id())) {
      if (testing_device::ClassOf(w) != kBarItemWindowClass || !IsWindowVisible(w)) continue;
      RECT r{};
      GetWindowRect(w, &r);
      if (EqualRect(&r, &zone)) return true;
    }
    return false;
  };
  // The items are moved to the turned screen's zones by a posted update,
  // which a loaded machine may reach only after they show.
  EXPECT_TRUE(WaitUntil([&] { return placed(battery); })) << "the battery strip is not at its zone of the turned screen";
  EXPECT_TRUE(WaitUntil([&] { return placed(memory); })) << "the memory gauge is not at its zone of the turned screen";
  EXPECT_TRUE(StaysSeen()) << testing_device::DescribeWindows();
  EXPECT_TRUE(testing_device::SaveScreenshot("bar-back-turned"));
}

}  // namespace
