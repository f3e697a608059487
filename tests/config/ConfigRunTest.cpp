// A whole run of orlocfg on a booted device, with a stand-in for the bar's
// window: OK saves and Cancel leaves the settings file and the autorun
// shortcut alone, and either way the bar is asked to reload; a language
// file that cannot be opened ends the run in the "Error" box, with nothing
// saved and no reload. Then the real orlocfg.exe of the device, confirmed
// through its soft keys, and a second start that brings the first forward
// and ends.
#include <gtest/gtest.h>

#include "ConfigTesting.h"
#include "config/app/ConfigRun.h"
#include "config/general/Autorun.h"
#include "config/general/GeneralIds.h"
#include "platform/MessageBox.h"

namespace {

using namespace config_test;
using namespace std::chrono_literals;

constexpr wchar_t kOrlocfg[] = L"C:\\Program Files\\ZovoDad\\orlocfg.exe";

class ConfigRun : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    DeleteFileW(config::AutorunShortcutPath().c_str());
  }
  void TearDown() override {
    DeleteFileW(config::AutorunShortcutPath().c_str());
    ConfigTest::TearDown();
  }
  static bool ShortcutExists() {
    return GetFileAttributesW(config::AutorunShortcutPath().c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  // A whole run in this process, driven by the script.
  static void RunWhole(std::function<void()> script) {
    dialogs_test::DialogScript driving(std::move(script));
    config::RunConfig(GetModuleHandleW(nullptr), kProgramFolder);
  }
};

// Changes the close method and ticks the autorun box on the General page.
void EditGeneralPage(HWND sheet) {
  HWND page = ShowPage(sheet, 0);
  ChooseComboEntry(page, IDC_GENERAL_CLOSE, 2);
  SetChecked(page, IDC_GENERAL_AUTORUN, true);
}

TEST_F(ConfigRun, CancelLeavesTheFileAndTheShortcutAloneAndTheBarStillReloads) {
  SaveSettings([](common::Settings& s) { s.SetCloseButton(1); });
  const std::string before = FileBytes(testing_device::kOrloSettingsFile);
  StandInBar bar;
  RunWhole([] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    EditGeneralPage(sheet);
    CancelSheet(sheet);
  });
  EXPECT_EQ(FileBytes(testing_device::kOrloSettingsFile), before);
  EXPECT_FALSE(ShortcutExists());
  testing_device::WaitUntil([&] { return bar.reloads() > 0; }, 5s);
  EXPECT_EQ(bar.reloads(), 1);
}

TEST_F(ConfigRun, OkSavesTheSettingsMakesTheShortcutAndTheBarReloads) {
  SaveSettings([](common::Settings& s) { s.SetCloseButton(1); });
  StandInBar bar;
  RunWhole([] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    EditGeneralPage(sheet);
    ConfirmSheet(sheet);
  });
  EXPECT_EQ(ReadSettingsFile()->GetCloseButton(), 2);
  EXPECT_TRUE(ShortcutExists());
  testing_device::WaitUntil([&] { return bar.reloads() > 0; }, 5s);
  EXPECT_EQ(bar.reloads(), 1);
}

TEST_F(ConfigRun, WithoutABarTheRunEndsAllTheSame) {
  EXPECT_EQ(FindWindowW(L"Orlo2", nullptr), nullptr);
  SaveSettings([](common::Settings& s) { s.SetCloseButton(1); });
  RunWhole([] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    ChooseComboEntry(ShowPage(sheet, 0), IDC_GENERAL_CLOSE, 0);
    ConfirmSheet(sheet);
  });
  EXPECT_EQ(ReadSettingsFile()->GetCloseButton(), 0);
}

TEST_F(ConfigRun, ALanguageFileThatCannotBeOpenedShowsTheErrorAndSavesNothing) {
  SaveSettings([](common::Settings& s) { s.SetLanguage(L"missing.lang.txt"); });
  const std::string before = FileBytes(testing_device::kOrloSettingsFile);
  StandInBar bar;
  std::wstring text;
  bool sheetShown = true;
  RunWhole([&] {
    HWND box = dialogs_test::WaitForDialog(L"Error");
    ASSERT_NE(box, nullptr);
    text = TextOf(box, platform::kMessageBoxTextId);
    sheetShown = FindWindowW(L"#32770", kSheetTitle) != nullptr;
    dialogs_test::PressButton(box, IDOK);
  });
  EXPECT_EQ(text, std::wstring(L"Invalid file: ") + kProgramFolder + L"missing.lang.txt");
  EXPECT_FALSE(sheetShown);
  EXPECT_EQ(FileBytes(testing_device::kOrloSettingsFile), before);
  testing_device::WaitUntil([] { return false; }, 500ms);
  EXPECT_EQ(bar.reloads(), 0);
}

// A tap on the soft key of that index (0 "OK", 1 "Cancel") of a sheet in
// another process, whose soft-key bar this process cannot read: the keys
// share the bar's width.
bool TapOtherSoftKey(HWND sheet, int index) {
  HWND bar = FindWindowExW(sheet, nullptr, L"OrloSoftKeyBar", nullptr);
  if (!bar) return false;
  RECT r{};
  GetClientRect(bar, &r);
  testing_device::BootedDevice::Tap(bar, {r.right * (2 * index + 1) / 4, r.bottom / 2});
  return true;
}

// The sheet of the device's orlocfg, once it is in front.
HWND WaitForOrlocfgSheet(const testing_device::DeviceProcess& process) {
  HWND sheet = nullptr;
  testing_device::WaitUntil(
      [&] {
        sheet = FindWindowW(L"#32770", kSheetTitle);
        DWORD owner = 0;
        if (sheet) GetWindowThreadProcessId(sheet, &owner);
        return sheet && owner == process.id() && IsWindowVisible(sheet) && GetForegroundWindow() == sheet;
      },
      20s);
  return sheet;
}

TEST_F(ConfigRun, TheDevicesOrlocfgSavesOnOkAndAsksTheBarToReload) {
  SaveSettings([](common::Settings& s) { s.SetCloseButton(1); });
  StandInBar bar;
  auto orlocfg = testing_device::DeviceProcess::Start(kOrlocfg);
  ASSERT_TRUE(orlocfg.running());
  HWND sheet = WaitForOrlocfgSheet(orlocfg);
  ASSERT_NE(sheet, nullptr) << testing_device::DescribeWindows();
  EditGeneralPage(sheet);
  ASSERT_TRUE(TapOtherSoftKey(sheet, 0));
  EXPECT_TRUE(orlocfg.WaitForExit(20s));
  testing_device::WaitUntil([&] { return bar.reloads() > 0; }, 5s);
  EXPECT_EQ(bar.reloads(), 1);
  EXPECT_EQ(ReadSettingsFile()->GetCloseButton(), 2);
  EXPECT_TRUE(ShortcutExists());
}

TEST_F(ConfigRun, ASecondStartBringsTheFirstForwardAndEnds) {
  StandInBar bar;
  auto first = testing_device::DeviceProcess::Start(kOrlocfg);
  HWND sheet = WaitForOrlocfgSheet(first);
  ASSERT_NE(sheet, nullptr) << testing_device::DescribeWindows();
  // Another program in front meanwhile.
  testing_device::DeviceProcess notes;
  ASSERT_NE(Device().StartSampleWindow(notes, L"notes", L"", true), nullptr);
  ASSERT_NE(GetForegroundWindow(), sheet);

  auto second = testing_device::DeviceProcess::Start(kOrlocfg);
  EXPECT_TRUE(second.WaitForExit(20s)) << "the second start ends";
  EXPECT_TRUE(testing_device::WaitUntil([&] { return GetForegroundWindow() == sheet; }, 5s))
      << testing_device::DescribeWindows();
  EXPECT_TRUE(first.running());
  testing_device::WaitUntil([] { return false; }, 300ms);
  EXPECT_EQ(bar.reloads(), 0) << "the second start asks for no reload";

  ASSERT_TRUE(TapOtherSoftKey(sheet, 1));
  EXPECT_TRUE(first.WaitForExit(20s));
  testing_device::WaitUntil([&] { return bar.reloads() > 0; }, 5s);
  EXPECT_EQ(bar.reloads(), 1);
}

}  // namespace
