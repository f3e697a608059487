// orlo's automatic update check on a booted device: the task panel made in
// the test process, its timer ticks given by the test, the update server a
// real HTTP server on the loopback address that the test starts (named in
// the program's registry key). A table of cases: what the settings say,
// what the server answers, whether the server is asked at all, whether the
// download button shows and the day of the check is stored. Then the
// download button's tap and the new-version dialog (looked at in
// screenshots), its Download with a web address and with one that must
// never be opened, and a bar that ends while the server never answers.
#include <gtest/gtest.h>
#include <objbase.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "bar/items/TaskPanel.h"
#include "bar/notify/NotifyButtons.h"
#include "bar/notify/NotifyDialogIds.h"
#include "bar/popup/PopupHost.h"
#include "common/BarMessages.h"
#include "common/appearance/Skin.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "common/update/DayNumber.h"
#include "common/update/UpdateAddress.h"
#include "platform/DeviceState.h"
#include "platform/Registry.h"
#include "support/DeviceHarness.h"
#include "support/DeviceSuite.h"
#include "support/LoopbackServer.h"
#include "taskpanel/PanelTesting.h"
#include "tasks/TaskTesting.h"

namespace {

using namespace std::chrono_literals;
using orlo::TaskPanel;
using testing_device::BootedDevice;
using testing_device::LoopbackServer;
using testing_device::WaitUntil;

// Ticks of the 4 s timer until more than an hour has gathered.
constexpr int kTicksToFirstCheck = 901;

std::string Answer(int build, const char* url = "http://127.0.0.1/zovodad.cab") {
  return "[en]\r\nversion=ZovoDad 4.1\r\nbuild=" + std::to_string(build) + "\r\nurl=" + url + "\r\n";
}

void PointUpdatesAt(const std::wstring& server) {
  ASSERT_TRUE(platform::RegWriteString(HKEY_LOCAL_MACHINE, common::kProgramKey, common::kUpdateServerValue, server));
}

class AutomaticCheck : public testing_device::DeviceSuite {
 protected:

  void SetUp() override {
    ASSERT_TRUE(device->ok()) << "the device shell did not boot";
    common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
    common::GetLangTable().instance = GetModuleHandleW(nullptr);
    common::GetLangTable().LoadLanguage(L"english.lang.txt");
    tasks_test::WriteIgnoreFile({});
    orlo::InstallNotifyButtons();
    common::DestroySettings();
    skin = &common::GetSkin();
    skin->LoadTheme(L"default.csm");
    skin->ResetBackgrounds();
    skin->BuildBackgrounds();
  }

  void TearDown() override {
    panel.reset();
    orlo::DestroyPopupHost();
    common::DestroySkin();
    common::DestroySettings();
    platform::RegDeleteValueOf(HKEY_LOCAL_MACHINE, common::kProgramKey, common::kUpdateServerValue);
  }

  // The panel with the settings' check mode and day of the last check; its
  // own timer is stopped, the test gives the ticks.
  TaskPanel& MakePanel(int checkUpdate, int dayUpdate) {
    common::Settings& settings = common::GetSettings();
    settings.checkUpdate = checkUpdate;
    settings.dayUpdate = dayUpdate;
    panel = std::make_unique<TaskPanel>();
    EXPECT_TRUE(panel->Create(GetModuleHandleW(nullptr), true, settings.barOptions->taskPanel.rect));
    panel->AttachSkin(skin);
    KillTimer(panel->window(), orlo::kTaskPanelTimer);
    return *panel;
  }

  void Tick(int times) {
    for (int i = 0; i < times; ++i) panel->Timer(panel->window(), orlo::kTaskPanelTimer, 0);
  }

  bool Checking() const { return panel->Notifications().scheduler().Running(); }

  // Waits for a running check to end and for what it posted.
  void FinishCheck() {
    EXPECT_TRUE(WaitUntil([&] { return !Checking(); }, 30s));
    WaitUntil([] { return false; }, 200ms);
  }

  static orlo::DownloadButton& Download() {
    orlo::DownloadButton* button = orlo::FindDownloadButton();
    EXPECT_NE(button, nullptr);
    static orlo::DownloadButton none;
    return button ? *button : none;
  }

  RECT DownloadRect() const {
    for (const auto& placed : panel->Buttons().buttons)
      if (placed.button->identifier == common::kDownloadButtonId) return placed.rect;
    return {};
  }

  common::Skin* skin = nullptr;
  std::unique_ptr<TaskPanel> panel;
};

struct ScheduleCase {
  const char* what;
  int checkUpdate;
  bool checkedToday;  // dayUpdate is today's day number
  bool server;        // a server answers at all
  int build;
  int requests;       // what the server is asked
  bool button;        // the download button shows
};

class CheckSchedule : public AutomaticCheck, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(CheckSchedule, AsksTheServerOnceAnHourHasGatheredAndShowsANewerBuild) {
  const ScheduleCase& c = GetParam();
  LoopbackServer server(Answer(c.build));
  ASSERT_TRUE(server.ok());
  PointUpdatesAt(c.server ? server.Server()
                          : L"http://127.0.0.1:" + std::to_wstring(testing_device::UnusedLoopbackPort()));
  const int today = common::TodayDayNumber();
  const int dayBefore = c.checkedToday ? today : 12345;
  MakePanel(c.checkUpdate, dayBefore);

  Tick(kTicksToFirstCheck - 1);
  EXPECT_FALSE(Checking()) << "an hour has not yet passed";
  Tick(1);
  if (c.requests > 0 || !c.server) FinishCheck();
  else WaitUntil([] { return false; }, 1s);

  EXPECT_EQ(server.requests(), c.requests);
  EXPECT_EQ(Download().visible, c.button);
  const RECT placed = DownloadRect();
  EXPECT_EQ(!IsRectEmpty(&placed), c.button);
  const bool answered = c.server && c.requests > 0;
  EXPECT_EQ(common::GetSettings().dayUpdate, answered ? today : dayBefore)
      << "the day is stored when the server answered, and only then";
  if (c.button) {
    EXPECT_EQ(Download().build, c.build);
    EXPECT_EQ(Download().versionText, L"ZovoDad 4.1");
    EXPECT_EQ(Download().url, L"http://127.0.0.1/zovodad.cab");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckSchedule,
    ::testing::Values(ScheduleCase{"newer", 1, false, true, 758, 1, true},
                      ScheduleCase{"same", 1, false, true, 757, 1, false},
                      ScheduleCase{"never", 0, false, true, 758, 0, false},
                      ScheduleCase{"manual", 2, false, true, 758, 0, false},
                      ScheduleCase{"checked today", 1, true, true, 758, 0, false},
                      ScheduleCase{"no server", 1, false, false, 758, 0, false}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(AutomaticCheck, AfterAnAnswerTheNextAttemptWaitsAnotherHour) {
  LoopbackServer server(Answer(757));
  PointUpdatesAt(server.Server());
  MakePanel(1, 0);
  Tick(kTicksToFirstCheck);
  FinishCheck();
  ASSERT_EQ(server.requests(), 1);
  common::GetSettings().dayUpdate = 0;  // as if the date had changed
  Tick(kTicksToFirstCheck - 1);
  EXPECT_FALSE(Checking());
  Tick(1);
  FinishCheck();
  EXPECT_EQ(server.requests(), 2);
}

// The dialog runs its own loop on this thread; a helper thread looks at it
// and answers it.
class DialogWatcher {
 public:
  template <typename Look>
  explicit DialogWatcher(Look look) : thread_([this, look] {
      // The dialog shows once its texts are set.
      HWND dialog = nullptr;
      for (int i = 0; i < 400 && !dialog; ++i) {
        dialog = FindWindowW(L"#32770", L"Zovodad");
        if (dialog && !IsWindowVisible(dialog)) dialog = nullptr;
        if (!dialog) Sleep(50);
      }
      found_ = dialog != nullptr;
      if (dialog) look(dialog);
    }) {}
  ~DialogWatcher() { thread_.join(); }
  bool found() const { return found_; }

 private:
  std::atomic<bool> found_{false};
  std::thread thread_;
};

std::wstring ItemText(HWND dialog, int id) {
  wchar_t text[256] = {};
  GetDlgItemTextW(dialog, id, text, 256);
  return text;
}

void Press(HWND dialog, int id) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

TEST_F(AutomaticCheck, ATapOnTheDownloadButtonShowsTheNewVersionDialog) {
  LoopbackServer server(Answer(758));
  PointUpdatesAt(server.Server());
  MakePanel(1, 0);
  Tick(kTicksToFirstCheck);
  FinishCheck();
  ASSERT_TRUE(Download().visible);
  InvalidateRect(panel->window(), nullptr, FALSE);
  WaitUntil([] { return false; }, 300ms);
  EXPECT_TRUE(testing_device::SaveScreenshot("download-button"));

  DeleteFileW(testing_device::kOrloSettingsFile);
  CreateDirectoryW(testing_device::kOrloSettingsFolder, nullptr);
  std::wstring texts[3];
  bool shot = false;
  {
    DialogWatcher watcher([&](HWND dialog) {
      Sleep(300);  // painted, for the screenshot
      texts[0] = ItemText(dialog, IDC_NEW_VERSION_TEXT);
      texts[1] = ItemText(dialog, IDC_INSTALLED_VERSION);
      texts[2] = ItemText(dialog, IDC_AVAILABLE_VERSION);
      shot = testing_device::SaveScreenshot("new-version-dialog");
      Press(dialog, IDCANCEL);
    });
    const RECT r = DownloadRect();
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    PostMessageW(panel->window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(middle.x, middle.y));
    PostMessageW(panel->window(), WM_LBUTTONUP, 0, MAKELPARAM(middle.x, middle.y));
    WaitUntil([&] { return panel->Notifications().update().dialogShown; }, 15s);
    EXPECT_FALSE(Download().visible) << "the tap hides the button";
  }
  EXPECT_TRUE(shot);
  EXPECT_EQ(texts[0], L"New version of Zovodad is available.");
  EXPECT_EQ(texts[1], L"Installed:\n ZovoDad 4.0.11 (build 757)");
  EXPECT_EQ(texts[2], L"Available:\n ZovoDad 4.1 (build 758)");
  EXPECT_TRUE(panel->Notifications().update().dialogShown);
  // Showing the dialog saved the settings with the day of the check.
  EXPECT_NE(GetFileAttributesW(testing_device::kOrloSettingsFile), INVALID_FILE_ATTRIBUTES);
  common::DestroySettings();
  EXPECT_EQ(common::GetSettings().dayUpdate, common::TodayDayNumber());
}

// The panel's message, as the tap posts it; the helper thread answers the
// dialog with look.
template <typename Look>
bool ShowDialog(TaskPanel& panel, Look look) {
  DialogWatcher watcher(look);
  PostMessageW(panel.window(), PANELMSG_SHOW_UPDATE, 0, 0);
  WaitUntil([&] { return panel.Notifications().update().dialogShown; }, 15s);
  return watcher.found();
}

struct RefusedCase {
  const char* url;
};

class RefusedDownloads : public AutomaticCheck, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedDownloads, AnAddressThatIsNoWebAddressIsNeverOpened) {
  LoopbackServer server(Answer(758, GetParam().url));
  PointUpdatesAt(server.Server());
  MakePanel(1, 0);
  Tick(kTicksToFirstCheck);
  FinishCheck();
  ASSERT_TRUE(Download().visible);
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, platform::state::kDeviceStarted);
  std::wstring note;
  BOOL downloadEnabled = TRUE;
  EXPECT_TRUE(ShowDialog(*panel, [&](HWND dialog) {
    Press(dialog, IDC_DOWNLOAD);
    for (int i = 0; i < 200 && note.empty(); ++i) {
      Sleep(50);
      note = ItemText(dialog, IDC_NOT_DOWNLOADED);
    }
    downloadEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_DOWNLOAD));
    testing_device::SaveScreenshot("new-version-refused");
    Press(dialog, IDCANCEL);
  }));
  EXPECT_EQ(note, L"Nothing was downloaded: the address is not a web address.");
  EXPECT_FALSE(downloadEnabled);
  WaitUntil([] { return false; }, 1s);
  HKEY started = nullptr;
  EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, platform::state::kDeviceStarted, 0, KEY_READ, &started), ERROR_SUCCESS)
      << "no program of the device was started";
  if (started) RegCloseKey(started);
}

INSTANTIATE_TEST_SUITE_P(Addresses, RefusedDownloads,
                         ::testing::Values(RefusedCase{"C:\\windows\\cprog.exe"}, RefusedCase{"cprog.exe"},
                                           RefusedCase{"file:///C:/windows/tmail.exe"},
                                           RefusedCase{"\\\\server\\share\\cprog.exe"},
                                           RefusedCase{"\\windows\\tmail.exe"}));

// The device's browser stands in as a sample program that shows the
// address it was given as its title.
TEST_F(AutomaticCheck, DownloadOpensAWebAddressInTheBrowser) {
  const wchar_t command[] = L"\"C:\\Program Files\\Samples\\notes.exe\" --title \"%1\"";
  ASSERT_EQ(RegSetKeyValueW(HKEY_CLASSES_ROOT, L"http\\shell\\open\\command", nullptr, REG_SZ, command,
                            sizeof(command)),
            ERROR_SUCCESS);
  RegDeleteTreeW(HKEY_CLASSES_ROOT, L"http\\shell\\open\\ddeexec");
  LoopbackServer server(Answer(758, "http://127.0.0.1/zovodad.cab"));
  PointUpdatesAt(server.Server());
  MakePanel(1, 0);
  Tick(kTicksToFirstCheck);
  FinishCheck();
  ASSERT_TRUE(Download().visible);
  EXPECT_TRUE(ShowDialog(*panel, [&](HWND dialog) { Press(dialog, IDC_DOWNLOAD); }));
  EXPECT_FALSE(Download().visible);
  HWND browser = nullptr;
  EXPECT_TRUE(WaitUntil([&] { return (browser = FindWindowW(nullptr, L"http://127.0.0.1/zovodad.cab")) != nullptr; }, 10s))
      << testing_device::DescribeWindows();
  if (browser) PostMessageW(browser, WM_CLOSE, 0, 0);
}

// The running check is known the moment it starts: ticks straight after
// the start (before the worker has even run) see it running and start no
// second one, however long the server takes.
TEST_F(AutomaticCheck, TicksWhileACheckRunsStartNoSecondOne) {
  LoopbackServer server("", LoopbackServer::Mode::Silent);
  PointUpdatesAt(server.Server());
  MakePanel(1, 0);
  for (int round = 0; round < 5; ++round) {
    Tick(kTicksToFirstCheck);
    EXPECT_TRUE(Checking()) << "round " << round;
  }
  ASSERT_TRUE(WaitUntil([&] { return server.requests() >= 1; }, 10s));
  WaitUntil([] { return false; }, 1s);
  EXPECT_EQ(server.requests(), 1);
  EXPECT_TRUE(Checking());
}

// A server that takes the request and never answers: the bar's thread goes
// on at once, and a panel that goes meanwhile goes within the second it
// waits for the check.
TEST_F(AutomaticCheck, APanelThatEndsWhileTheServerNeverAnswersEndsPromptly) {
  LoopbackServer server("", LoopbackServer::Mode::Silent);
  PointUpdatesAt(server.Server());
  MakePanel(1, 0);
  const auto tick = std::chrono::steady_clock::now();
  Tick(kTicksToFirstCheck);
  EXPECT_LT(std::chrono::steady_clock::now() - tick, 2s) << "the ticks never wait for the server";
  ASSERT_TRUE(WaitUntil([&] { return server.requests() == 1; }, 10s));
  EXPECT_TRUE(Checking());
  const auto start = std::chrono::steady_clock::now();
  panel.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
  // The server goes at the end of the test; the worker then finishes alone.
}

}  // namespace
