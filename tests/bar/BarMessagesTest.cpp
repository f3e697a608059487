// The bar window's protocol, sent from another process as the launchers and
// orlocfg send it: the reload re-reads the settings file (only for wParam 2),
// the Today message, and a soak of random messages that must leave orlo
// alive with the same USER and GDI objects, as the bar counts them.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "bar/BarDiagnostics.h"
#include "common/BarMessages.h"
#include "platform/PostMessageAnywhere.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using testing_device::kOrloProgram;
using testing_device::kOrloSettingsFolder;
using testing_device::kOrloSettingsFile;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;


void WriteSettings(const std::wstring& lines) {
  CreateDirectoryW(kOrloSettingsFolder, nullptr);
  FILE* f = _wfopen(kOrloSettingsFile, L"wb");
  ASSERT_NE(f, nullptr);
  std::wstring text = L"\xFEFF" + lines;
  fwrite(text.data(), sizeof(wchar_t), text.size(), f);
  fclose(f);
}

class BarMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteFileW(kOrloSettingsFile);
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
    orlo = DeviceProcess::Start(kOrloProgram);
    ASSERT_TRUE(WaitUntil([&] { return (bar = FindWindowW(kBarWindowClass, nullptr)) != nullptr; }));
    ASSERT_TRUE(Answers());
  }
  void TearDown() override { DeleteFileW(kOrloSettingsFile); }

  bool Answers() const {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(bar, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
  }

  // A message box of orlo's, if one is showing.
  HWND MessageBoxOfOrlo() const {
    for (HWND w : testing_device::TopLevelWindowsOf(orlo.id()))
      if (testing_device::ClassOf(w) == L"#32770" && IsWindowVisible(w)) return w;
    return nullptr;
  }

  std::unique_ptr<BootedDevice> device;
  DeviceProcess orlo;
  HWND bar = nullptr;
};

TEST_F(BarMessages, TheReloadReadsTheSettingsFileAgain) {
  // A language that loads: the reload takes it and orlo goes on.
  WriteSettings(L"[general]\r\nLanguage=english.lang.txt\r\nOptions=1024\r\n");
  ASSERT_TRUE(platform::PostMessageAnywhere(bar, WM_SETTINGCHANGE, RELOAD_SETTINGS, 0));
  ASSERT_TRUE(Answers());
  EXPECT_EQ(MessageBoxOfOrlo(), nullptr);
  // A language that does not: the new value is in force, and its error ends
  // orlo with the text shown, as at start.
  WriteSettings(L"[general]\r\nLanguage=klingon.lang.txt\r\n");
  ASSERT_TRUE(platform::PostMessageAnywhere(bar, WM_SETTINGCHANGE, RELOAD_SETTINGS, 0));
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (box = MessageBoxOfOrlo()) != nullptr; })) << "the new Language was not read";
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(orlo.WaitForExit());
  EXPECT_EQ(bar_diagnostics::HowItEnded(orlo.handle()), "exit code 0");
  EXPECT_EQ(FindWindowW(kBarWindowClass, nullptr), nullptr);
}

TEST_F(BarMessages, ABroadcastSettingChangeReadsNothing) {
  WriteSettings(L"[general]\r\nLanguage=klingon.lang.txt\r\n");
  for (WPARAM w : {0, 1, 3, 0x2A, 0x3002}) {
    ASSERT_TRUE(platform::PostMessageAnywhere(bar, WM_SETTINGCHANGE, w, 0));
  }
  ASSERT_TRUE(Answers());
  WaitUntil([] { return false; }, 500ms);
  EXPECT_EQ(MessageBoxOfOrlo(), nullptr);
  EXPECT_TRUE(orlo.running());
}

TEST_F(BarMessages, GoTodayBringsTheTodayScreenForward) {
  DeviceProcess notes = device->StartSample(L"notes");
  HWND window = notes.WaitForWindow();
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }));
  testing_device::Settle(window);
  PostMessageW(bar, BARMSG_GO_TODAY, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == device->today(); }));
}

// The counts are taken in the same settled state before and after, once a
// first round of the same messages has filled what the bar keeps once made;
// a program runs, so the task list holds icons.
TEST_F(BarMessages, ASoakOfRandomMessagesLeavesOrloAliveAndItsObjectsCounted) {
  using namespace bar_diagnostics;
  DeviceProcess notes = device->StartSample(L"notes");
  ASSERT_NE(notes.WaitForWindow(), nullptr);
  std::mt19937_64 random(20261218);
  const int warmUp = 500, count = 10000;
  ASSERT_EQ(PostSoak(bar, orlo.handle(), random, 0, warmUp), warmUp);
  // The tabbed panel makes its cells' pictures at its first paint, which a
  // flood of messages never leaves room for: it is shown once, painted.
  ASSERT_TRUE(SettleForCounting(bar));
  ASSERT_TRUE(PostMessageW(bar, BARMSG_TABBED_PANEL, 0, 0));
  ASSERT_TRUE(WaitUntilQuiet(bar));
  ASSERT_TRUE(SettleForCounting(bar));
  const ObjectCounts before = CountObjects(bar);
  ASSERT_TRUE(before.answered);
  ASSERT_GT(before.held[static_cast<int>(platform::ObjectKind::kWindow)], 0) << "the bar's windows are counted";
  ASSERT_GT(before.held[static_cast<int>(platform::ObjectKind::kIcon)], 0) << "the task's icons are counted";
  ASSERT_GT(before.held[static_cast<int>(platform::ObjectKind::kBitmap)], 0) << "the backgrounds are counted";
  std::printf("orlo holds %s\n", Describe(before).c_str());

  const int posted =
      PostSoak(bar, orlo.handle(), random, warmUp, count, [&](int i) { return i % 500 != 0 || Answers(); });
  ASSERT_EQ(posted, count) << "orlo ended or stopped answering after " << posted << " messages";
  const auto lastPost = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitUntilQuiet(bar, 60s)) << "orlo stopped working through its queue";
  std::printf("the queue drained %.2f s after the last message\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - lastPost).count());
  EXPECT_EQ(DifferencesOnceSettled(bar, before), "");
  EXPECT_TRUE(orlo.running());

  // And it still ends as it should.
  PostMessageW(bar, WM_COMMAND, CMD_EXIT, 0);
  ASSERT_TRUE(orlo.WaitForExit());
  EXPECT_EQ(HowItEnded(orlo.handle()), "exit code 0");
}

}  // namespace
