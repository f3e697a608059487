// The sound levels and modes on a booted device: the device shell's system
// taskbar sets the sound mode on its sound message, and the remote control
// shows and sets what the cells read back.
#include <gtest/gtest.h>
#include <objbase.h>

#include "bar/panel/CellFactory.h"
#include "bar/panel/LevelCell.h"
#include "bar/panel/LockCell.h"
#include "bar/panel/SoundSources.h"
#include "bar/panel/VolumeCell.h"
#include "common/appearance/Skin.h"
#include "common/settings/ProgramFolder.h"
#include "panel/PanelTesting.h"
#include "common/settings/IniFile.h"
#include "common/backlight/BacklightController.h"
#include "platform/BacklightHardware.h"
#include "platform/DeviceState.h"
#include "platform/Sound.h"
#include "state/Devctl.h"
#include "support/DeviceHarness.h"

namespace {

using testing_device::RunDevctl;

// The answer holds the mode's word, its number and a line end, as in "vibrate 2\n", so comparisons
// must include all three.
std::string Mode() { return RunDevctl(L"mode").out; }

class SoundOnDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    common::SetProgramFolder(panel_testing::kProgramFolder);
    device = std::make_unique<testing_device::BootedDevice>();
    ASSERT_TRUE(device->ok());
  }
  void TearDown() override { common::DestroySkin(); }

  // Destroyed after TearDown and after the test body's own cells, so the device is still up while
  // those are released.
  std::unique_ptr<testing_device::BootedDevice> device;
  orlo::CellFactory factory;
};

TEST_F(SoundOnDevice, TheTaskbarSetsTheModeAndAVolumeChangeEndsIt) {
  auto cell = factory.MakeVolumeCell(L"0,0,100,50", common::GetSkin());
  ASSERT_EQ(0, RunDevctl(L"mode normal").exitCode);
  cell->RunMenuChoice(orlo::kVolumeVibrateItem);
  EXPECT_EQ("vibrate 2\n", Mode());
  // The two sides number the modes differently: vibrate is 2 in the remote control's answer but 1
  // from ReadSoundMode, and silent is 1 there but 2 here.
  EXPECT_EQ(1, orlo::ReadSoundMode());
  cell->RunMenuChoice(orlo::kVolumeSilentItem);
  EXPECT_EQ("silent 1\n", Mode());
  EXPECT_EQ(2, orlo::ReadSoundMode());
  // Choice 51 lands on the cell's 50 level: each half of the master value becomes 0x7FFF, about
  // half of 0xFFFF, and the ring volume the matching 32767. Setting a level also takes the device
  // out of silent mode.
  cell->RunMenuChoice(51);
  EXPECT_EQ("normal 0\n", Mode());
  EXPECT_EQ("master 0x7FFF7FFF ring 32767\n", RunDevctl(L"volume").out);
}

TEST_F(SoundOnDevice, ASpeakerCellFollowsTheVolumeTheDeviceWasSetTo) {
  auto cell = factory.MakeSpeakerCell(0, 0, 50, common::GetSkin());
  orlo::SpeakerVolumeSource speaker;
  ASSERT_EQ(0, RunDevctl(L"volume 0x7FFF7FFF").exitCode);
  // 32767 of 65535 is 49.999 percent, so the reading has to round; cutting off the fraction would
  // give 49 and the cell's step would not match.
  EXPECT_EQ(50, speaker.GetPercent());
  EXPECT_TRUE(cell->Source()->IsCurrentStep(50));
  // The second number sets the ring volume. It is still 100 after the cell runs below, because a
  // speaker cell changes only the master volume, unlike the volume cell above.
  ASSERT_EQ(0, RunDevctl(L"volume 0xFFFFFFFF 100").exitCode);
  EXPECT_FALSE(cell->Source()->IsCurrentStep(50));
  cell->Run(nullptr, 0, 0);
  EXPECT_EQ("master 0x7FFF7FFF ring 100\n", RunDevctl(L"volume").out);
  ASSERT_EQ(0, RunDevctl(L"mode vibrate").exitCode);
  EXPECT_EQ(1, orlo::ReadSoundMode());
  // An unknown mode and a number above the 16-bit limit of 65535 are both refused with exit code
  // 2, and the mode read afterwards is still the one set before.
  EXPECT_EQ(2, RunDevctl(L"mode loud").exitCode);
  EXPECT_EQ(2, RunDevctl(L"volume 1 70000").exitCode);
  EXPECT_EQ("vibrate 2\n", Mode());
}

}  // namespace

namespace {

TEST_F(SoundOnDevice, ABacklightCellSetsTheDevicesBacklight) {
  // The device's own profile: its backlight driver.
  common::ApplyProfile(common::GetController(),
                       L"C:\\Program Files\\ZovoDad\\settings\\backlight\\orlodevice.txt", L"Orlo device");
  // The numbers are column, row and percent, in the order in which ToEntry writes them back below.
  auto dim = factory.MakeBacklightCell(0, 2, 25, common::GetSkin());
  auto bright = factory.MakeBacklightCell(0, 0, 100, common::GetSkin());
  bright->Run(nullptr, 0, 0);
  // Taken while the full step is active, as the measure for the dimmed level; only "lower than
  // full" is checked, not an exact driver value.
  const DWORD full = platform::BacklightLevel();
  EXPECT_TRUE(bright->Source()->IsCurrentStep(100));
  EXPECT_FALSE(dim->Source()->IsCurrentStep(25));
  dim->Run(nullptr, 0, 0);
  EXPECT_LT(platform::BacklightLevel(), full) << "the screen is dimmed";
  EXPECT_TRUE(dim->Source()->IsCurrentStep(25));
  EXPECT_FALSE(bright->Source()->IsCurrentStep(100));
  // The lambda holds the entry in a local while its name and value are joined into one line.
  EXPECT_EQ(L"backlight=0,2,25", [&] { auto e = dim->ToEntry(); return e->name() + L"=" + *e->value(); }());
  // Puts the backlight back to full while the controller still exists.
  bright->Run(nullptr, 0, 0);
  common::DestroyBacklightController();
}

}  // namespace

namespace {

std::string Locked() { return RunDevctl(L"locked").out; }

TEST_F(SoundOnDevice, ALockCellLocksTheDeviceUntilItsUnlockTaps) {
  ASSERT_EQ("unlocked\n", Locked());
  orlo::LockCell lock;
  lock.Run(nullptr, 0, 0);
  // The state is polled with a time limit instead of being read once straight after Run.
  ASSERT_TRUE(testing_device::WaitUntil([] { return Locked() == "locked\n"; }));
  HWND screen = FindWindowW(platform::state::kLockScreenClass, nullptr);
  ASSERT_TRUE(screen);
  ASSERT_TRUE(testing_device::WaitUntil([&] { return IsWindowVisible(screen) != FALSE; }));
  testing_device::SaveScreenshot("device-locked");
  // The first tap only offers the button; the second, on it, unlocks.
  RECT client{};
  GetClientRect(screen, &client);
  // Half the width and 11/16 of the height: on a 240 by 320 screen that is 120, 220. The client
  // point is used as a screen point without conversion, which relies on the lock window starting
  // at the screen's corner.
  const POINT button{client.right / 2, client.bottom * 5 / 8 + client.bottom / 16};
  ASSERT_EQ(0u, RunDevctl(L"hold 5 5 80").exitCode);
  EXPECT_EQ("locked\n", Locked());
  testing_device::SaveScreenshot("device-locked-offer");
  ASSERT_EQ(0u, RunDevctl(L"hold " + std::to_wstring(button.x) + L" " + std::to_wstring(button.y) + L" 80").exitCode);
  EXPECT_TRUE(testing_device::WaitUntil([] { return Locked() == "unlocked\n"; }));
  EXPECT_FALSE(IsWindowVisible(screen));

  // Locks a second time to show that the remote control's own command also unlocks, without any
  // taps.
  lock.Run(nullptr, 0, 0);
  ASSERT_TRUE(testing_device::WaitUntil([] { return Locked() == "locked\n"; }));
  ASSERT_EQ(0u, RunDevctl(L"unlock").exitCode);
  EXPECT_TRUE(testing_device::WaitUntil([] { return Locked() == "unlocked\n"; }));
}

}  // namespace
