// orlo's bar on a booted device keeps a painted copy of its background; it
// must follow the system colours when the platform announces a change
// (WM_SYSCOLORCHANGE) and the bar's new width when the screen turns. What
// the bar items show on the screen is compared with the bar background a
// Skin of the test paints from the same registry.
#include <gtest/gtest.h>

#include <vector>

#include "Fixtures.h"
#include "common/WindowNames.h"
#include "common/appearance/Skin.h"
#include "common/settings/ProgramFolder.h"
#include "platform/DeviceState.h"
#include "platform/Registry.h"
#include "support/DeviceHarness.h"
#include "support/OrloSettings.h"

namespace {

using namespace std::chrono_literals;
using appearance_test::Canvas;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

// The system colour table with the bar's two theme colours set.
void WriteBarColours(COLORREF ends, COLORREF middle) {
  std::vector<DWORD> table(48, 0);
  platform::UniqueKey key;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, platform::state::kColor, 0, nullptr, 0, KEY_SET_VALUE | KEY_READ,
                            nullptr, key.put(), nullptr),
            ERROR_SUCCESS);
  DWORD size = static_cast<DWORD>(table.size() * sizeof(DWORD));
  RegQueryValueExW(key.get(), platform::state::kShColor, nullptr, nullptr, reinterpret_cast<BYTE*>(table.data()), &size);
  table[5] = table[47] = ends;
  table[12] = middle;
  RegSetValueExW(key.get(), platform::state::kShColor, 0, REG_BINARY, reinterpret_cast<const BYTE*>(table.data()),
                 static_cast<DWORD>(table.size() * sizeof(DWORD)));
  platform::RegWriteDword(HKEY_LOCAL_MACHINE, platform::state::kColor, L"34", ends);
}

class BarColoursOnDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
    ASSERT_TRUE(testing_device::SaveBuiltInSettings([](common::Settings&) {}));
    orlo = DeviceProcess::Start(testing_device::kOrloProgram);
    ASSERT_TRUE(WaitUntil([&] { return (bar = FindWindowW(kBarWindowClass, nullptr)) != nullptr; }));
    ASSERT_TRUE(WaitUntil([&] { return !Items().empty(); })) << testing_device::DescribeWindows();
  }
  void TearDown() override { DeleteFileW(testing_device::kOrloSettingsFile); }

  // orlo's item windows over the taskbar, in the taskbar's client coordinates.
  std::vector<RECT> Items() const {
    std::vector<RECT> items;
    for (HWND w : testing_device::TopLevelWindowsOf(orlo.id())) {
      if (testing_device::ClassOf(w) != kBarItemWindowClass || !IsWindowVisible(w)) continue;
      RECT r{};
      GetWindowRect(w, &r);
      MapWindowPoints(nullptr, device->taskbar(), reinterpret_cast<POINT*>(&r), 2);
      items.push_back(r);
    }
    return items;
  }

  // The share of pixels of one row of the items' background that show what a
  // Skin paints now for the whole taskbar: the items draw their content over
  // part of it, so all of them never match.
  double ShareLikeTheTheme() const {
    RECT client{};
    GetClientRect(device->taskbar(), &client);
    const int row = client.bottom * 3 / 4;
    common::Skin skin;
    skin.ResetBackgrounds();
    Canvas expected(client.right, client.bottom), shown(client.right, client.bottom);
    skin.PaintBackgroundDirect(expected.dc(), client);
    POINT origin{0, 0};
    ClientToScreen(device->taskbar(), &origin);
    platform::WindowDc screen(nullptr);
    BitBlt(shown.dc(), 0, 0, client.right, client.bottom, screen.get(), origin.x, origin.y, SRCCOPY);
    int pixels = 0, alike = 0;
    for (const RECT& item : Items())
      for (int x = std::max<LONG>(item.left, 0); x < std::min<LONG>(item.right, client.right); ++x) {
        ++pixels;
        if (appearance_test::Near(shown.Pixel(x, row), expected.Pixel(x, row), 2)) ++alike;
      }
    return pixels ? static_cast<double>(alike) / pixels : 0.0;
  }

  std::unique_ptr<BootedDevice> device;
  DeviceProcess orlo;
  HWND bar = nullptr;
};

TEST_F(BarColoursOnDevice, TheBarFollowsNewSystemColoursAndATurnOfTheScreen) {
  ASSERT_TRUE(WaitUntil([&] { return ShareLikeTheTheme() > 0.5; }, 10s)) << ShareLikeTheTheme();

  WriteBarColours(RGB(0, 200, 40), RGB(10, 120, 0));
  ASSERT_LT(ShareLikeTheTheme(), 0.2) << "the new colours must differ from the bar's";
  ASSERT_TRUE(PostMessageW(bar, WM_SYSCOLORCHANGE, 0, 0));
  EXPECT_TRUE(WaitUntil([&] { return ShareLikeTheTheme() > 0.5; }, 10s)) << ShareLikeTheTheme();

  DeviceProcess rotate = DeviceProcess::Start(L"C:\\windows\\devctl.exe", L"rotate 90");
  ASSERT_TRUE(WaitUntil([&] { return !rotate.running(); }, 20s));
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), testing_device::CurrentProfile().height) << "the screen did not turn";
  EXPECT_TRUE(WaitUntil([&] { return ShareLikeTheTheme() > 0.5; }, 10s)) << ShareLikeTheTheme();
  EXPECT_TRUE(testing_device::SaveScreenshot("bar-colours-turned"));
  DeviceProcess back = DeviceProcess::Start(L"C:\\windows\\devctl.exe", L"rotate 0");
  WaitUntil([&] { return !back.running(); }, 20s);
}

}  // namespace
