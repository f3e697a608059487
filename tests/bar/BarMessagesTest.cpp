// The bar window's protocol, sent from another process as the launchers and
// orlocfg send it: the reload re-reads the settings file (only for wParam 2),
// the Today message, and a soak of random messages that must leave orlo
// alive with the same USER and GDI object counts.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "common/BarMessages.h"
#include "platform/PostMessageAnywhere.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

constexpr wchar_t kOrlo[] = L"C:\\Program Files\\ZovoDad\\orlo.exe";
constexpr wchar_t kSettingsFolder[] = L"C:\\Program Files\\ZovoDad\\settings";
constexpr wchar_t kSettingsFile[] = L"C:\\Program Files\\ZovoDad\\settings\\zovodad.ini";

void WriteSettings(const std::wstring& lines) {
  CreateDirectoryW(kSettingsFolder, nullptr);
  FILE* f = _wfopen(kSettingsFile, L"wb");
  ASSERT_NE(f, nullptr);
  std::wstring text = L"\xFEFF" + lines;
  fwrite(text.data(), sizeof(wchar_t), text.size(), f);
  fclose(f);
}

class BarMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteFileW(kSettingsFile);
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
    orlo = DeviceProcess::Start(kOrlo);
    ASSERT_TRUE(WaitUntil([&] { return (bar = FindWindowW(kBarWindowClass, nullptr)) != nullptr; }));
    ASSERT_TRUE(Answers());
  }
  void TearDown() override { DeleteFileW(kSettingsFile); }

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

TEST_F(BarMessages, ASoakOfRandomMessagesLeavesOrloAliveAndItsObjectsCounted) {
  const UINT protocol[] = {BARMSG_TASK_MANAGER,     BARMSG_START_MENU,        BARMSG_TABBED_PANEL,
                           BARMSG_NEXT_TASK,        BARMSG_REFRESH_TASKS,     11030,
                           11032,                   11033,                    BARMSG_WALLPAPER_CHANGED,
                           BARMSG_TASKSWITCH_CHANGED, BARMSG_FILE_CHANGED,    WM_SIZE,
                           WM_SYSCOLORCHANGE,       WM_SETTINGCHANGE,         WM_COMMAND,
                           WM_USER + 7,             0x7FFF,                   BARMSG_GO_TODAY};
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, orlo.id());
  ASSERT_NE(process, nullptr);
  const DWORD gdiBefore = GetGuiResources(process, GR_GDIOBJECTS);
  const DWORD userBefore = GetGuiResources(process, GR_USEROBJECTS);
  std::printf("orlo holds %lu GDI and %lu USER objects\n", gdiBefore, userBefore);

  std::mt19937_64 random(20261218);
  const int count = 10000;
  for (int i = 0; i < count; ++i) {
    UINT message = protocol[random() % std::size(protocol)];
    WPARAM wParam = static_cast<WPARAM>(random());
    LPARAM lParam = static_cast<LPARAM>(random());
    if (message == WM_COMMAND && LOWORD(wParam) == CMD_EXIT) wParam = 0;  // would end orlo, by design
    // WM_SETTINGCHANGE's lParam is a text, which a send across processes
    // copies: only null is a value a sender can mean.
    if (message == WM_SETTINGCHANGE) lParam = 0;
    if (message == WM_SETTINGCHANGE && (i % 3 == 0)) wParam = RELOAD_SETTINGS;
    if (message == BARMSG_FILE_CHANGED && (i % 2 == 0)) lParam = 0;
    while (!platform::PostMessageAnywhere(bar, message, wParam, lParam)) {  // a full queue: let it drain
      ASSERT_TRUE(orlo.running()) << "orlo ended after " << i << " messages";
      Sleep(1);
    }
    if (i % 500 == 0) {
      ASSERT_TRUE(Answers()) << "after " << i << " messages";
    }
  }
  ASSERT_TRUE(Answers());
  EXPECT_TRUE(orlo.running());
  EXPECT_EQ(GetGuiResources(process, GR_GDIOBJECTS), gdiBefore);
  EXPECT_EQ(GetGuiResources(process, GR_USEROBJECTS), userBefore);
  CloseHandle(process);
  // And it still ends as it should, once it has worked through the queue
  // (every background rebuild in it included).
  const auto posted = std::chrono::steady_clock::now();
  PostMessageW(bar, WM_COMMAND, CMD_EXIT, 0);
  EXPECT_TRUE(orlo.WaitForExit(std::chrono::seconds(120)));
  std::printf("the queue drained and orlo ended %.1f s after the last message\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - posted).count());
}

}  // namespace
