// orlo on a booted device whose skin images are all hostile files (each
// default skin image replaced by one of them in turn): the bar comes up
// with its items in the taskbar, keeps answering, survives a reload, and
// no decoder crashes it. The screen is saved as orlo-hostile-skin-PROFILE.png.
#include <gtest/gtest.h>
#include <objbase.h>

#include <filesystem>
#include <fstream>

#include "common/BarMessages.h"
#include "common/WindowNames.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "platform/HostileImages.h"
#include "platform/PostMessageAnywhere.h"
#include "support/DeviceHarness.h"
#include "support/OrloSettings.h"

namespace {

using namespace std::chrono_literals;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

constexpr wchar_t kProgramFolder[] = L"C:\\Program Files\\ZovoDad\\";

struct ComScope {
  ComScope() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComScope() { CoUninitialize(); }
};

// Overwrites every PNG and GIF under the skins folder; the count replaced.
int ReplaceSkinImages(const std::vector<hostile_images::Fixture>& fixtures) {
  int replaced = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::wstring(kProgramFolder) + L"skins")) {
    const std::wstring extension = entry.path().extension().wstring();
    if (!entry.is_regular_file() || (extension != L".png" && extension != L".gif")) continue;
    const auto& bytes = fixtures[replaced++ % fixtures.size()].bytes;
    std::ofstream out(entry.path(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  return replaced;
}

// orlo's item windows in the taskbar: owned popups over another process's
// taskbar, or its children.
int ItemsIn(HWND taskbar, DWORD process) {
  int items = 0;
  for (HWND w : testing_device::TopLevelWindowsOf(process))
    if (testing_device::ClassOf(w) == kBarItemWindowClass && GetParent(w) == taskbar && IsWindowVisible(w)) ++items;
  for (HWND c = GetWindow(taskbar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(c, &owner);
    if (owner == process && IsWindowVisible(c)) ++items;
  }
  return items;
}

bool Answers(HWND bar) {
  DWORD_PTR answer = 0;
  return SendMessageTimeoutW(bar, BARMSG_DIAGNOSTIC, DIAG_GDI_OBJECTS, 0, SMTO_ABORTIFHUNG, 5000, &answer) != 0;
}

TEST(HostileSkinOnDevice, TheBarComesUpAndWorks) {
  ComScope com;
  common::SetProgramFolder(kProgramFolder);
  testing_device::BootedDevice device;
  ASSERT_TRUE(device.ok());
  ASSERT_GT(ReplaceSkinImages(hostile_images::Fixtures()), 10);
  ASSERT_TRUE(testing_device::SaveBuiltInSettings([](common::Settings&) {}));
  DeviceProcess orlo = DeviceProcess::Start(testing_device::kOrloProgram);
  HWND bar = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (bar = FindWindowW(kBarWindowClass, nullptr)) != nullptr; }));
  EXPECT_TRUE(WaitUntil([&] { return ItemsIn(device.taskbar(), orlo.id()) == 3; }))
      << testing_device::DescribeWindows();
  WaitUntil([] { return false; }, 1500ms);
  EXPECT_TRUE(orlo.running());
  EXPECT_TRUE(Answers(bar));
  EXPECT_TRUE(testing_device::SaveScreenshot("orlo-hostile-skin"));

  ASSERT_TRUE(platform::PostMessageAnywhere(bar, WM_SETTINGCHANGE, RELOAD_SETTINGS, 0));
  WaitUntil([] { return false; }, 1000ms);
  EXPECT_TRUE(orlo.running()) << "a reload loads every skin image again";
  EXPECT_TRUE(Answers(bar));
  EXPECT_TRUE(WaitUntil([&] { return ItemsIn(device.taskbar(), orlo.id()) == 3; }));
  common::DestroySettings();
  DeleteFileW(testing_device::kOrloSettingsFile);
  common::SetProgramFolder(L"");
}

}  // namespace
