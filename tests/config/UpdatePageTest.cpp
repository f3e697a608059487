// orlocfg's Update page on a booted device, against an HTTP server the test
// runs on 127.0.0.1: the check mode and what OK stores of it; a check on
// demand that finds this build, a newer one (the button then downloads
// through the device's browser, without a second check) or no server; the
// address that is no web address and is never opened.
#include <gtest/gtest.h>

#include "ConfigTesting.h"
#include "common/update/UpdateAddress.h"
#include "config/update/UpdateIds.h"
#include "platform/DeviceState.h"
#include "platform/Registry.h"
#include "support/LoopbackServer.h"

namespace {

using namespace config_test;
using namespace std::chrono_literals;
using testing_device::LoopbackServer;

// The index by which ShowPage brings up the Update page.
constexpr int kUpdate = 6;

std::string Answer(int build, const char* url = "http://127.0.0.1/zovodad.cab") {
  return "[en]\r\nversion=ZovoDad 4.1\r\nbuild=" + std::to_string(build) + "\r\nurl=" + url + "\r\n";
}

class UpdatePage : public ConfigTest {
 protected:
  void TearDown() override {
    // The address points at a port of this test's own server, which is gone afterwards, so it must
    // not stay for later tests.
    platform::RegDeleteValueOf(HKEY_LOCAL_MACHINE, common::kProgramKey, common::kUpdateServerValue);
    ConfigTest::TearDown();
  }
  static void PointUpdatesAt(const std::wstring& server) {
    ASSERT_TRUE(platform::RegWriteString(HKEY_LOCAL_MACHINE, common::kProgramKey, common::kUpdateServerValue, server));
  }
  // The device's browser: a sample program titled with the address it opens.
  static void UseSampleBrowser() {
    // The shell puts the address in place of %1, so the started program's window title is the
    // address, and a test can find it with FindWindowW.
    const wchar_t command[] = L"\"C:\\Program Files\\Samples\\notes.exe\" --title \"%1\"";
    // The size is in bytes and takes in the terminating null, which a REG_SZ value has to carry.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CLASSES_ROOT, L"http\\shell\\open\\command", nullptr, REG_SZ, command,
                              sizeof(command)),
              ERROR_SUCCESS);
    // With a ddeexec key the shell would hold a DDE conversation with the browser instead of
    // relying on the command line alone.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"http\\shell\\open\\ddeexec");
  }

  // What the page shows after a check that the button started.
  struct Checked {
    std::wstring status;
    std::wstring button;
    bool enabled = true;
  };
  // Presses the button and waits for the status text the caller expects. The outcome of that wait
  // is not looked at: the page is read afresh, and the caller's comparison decides.
  static Checked CheckNow(HWND page, const std::wstring& until) {
    dialogs_test::PressButton(page, IDC_UPDATE_CHECK);
    HWND status = GetDlgItem(page, IDC_UPDATE_STATUS);
    dialogs_test::WaitForText(status, until);
    // The button is enabled again together with the text, if at all.
    Sleep(200);
    return {TextOf(page, IDC_UPDATE_STATUS), TextOf(page, IDC_UPDATE_CHECK),
            IsWindowEnabled(GetDlgItem(page, IDC_UPDATE_CHECK)) != FALSE};
  }
};

TEST_F(UpdatePage, TheModeComesFromTheSettingsAndOkStoresTheChoice) {
  // The stored number is the index of the combo entry: 2 shows "Manually", and choosing entry 1,
  // "Once a day", stores 1.
  SaveSettings([](common::Settings& s) { s.checkUpdate = 2; });
  // The values are copied out of the controls while the sheet is up and compared after it has
  // closed; a mode of -1 means the script never got that far.
  std::vector<std::wstring> modes;
  int mode = -1;
  std::wstring label, button, status;
  EXPECT_TRUE(RunSheetSaving([&] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    HWND page = ShowPage(sheet, kUpdate);
    modes = ComboEntries(page, IDC_UPDATE_MODE);
    mode = ComboSelection(page, IDC_UPDATE_MODE);
    label = TextOf(page, IDC_UPDATE_MODE_LABEL);
    button = TextOf(page, IDC_UPDATE_CHECK);
    status = TextOf(page, IDC_UPDATE_STATUS);
    ChooseComboEntry(page, IDC_UPDATE_MODE, 1);
    ConfirmSheet(sheet);
  }));
  EXPECT_EQ(modes, (std::vector<std::wstring>{L"Never", L"Once a day", L"Manually"}));
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(label, L"Check new version");
  EXPECT_EQ(button, L"Check new version");
  EXPECT_EQ(status, L"");
  // Reading the file shows that OK wrote the choice to disk.
  EXPECT_EQ(ReadSettingsFile()->checkUpdate, 1);
}

struct CheckCase {
  int build;           // the server's answer; 0: no server at all
  const wchar_t* status;
  bool enabled;        // the button afterwards
  const wchar_t* button;
};

class OnDemand : public UpdatePage, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(OnDemand, TheStatusLineTellsTheOutcome) {
  const CheckCase c = GetParam();
  // The server is declared outside the script because it must outlive the sheet: its request count
  // and path are read after the sheet has closed.
  std::unique_ptr<LoopbackServer> server;
  if (c.build) {
    server = std::make_unique<LoopbackServer>(Answer(c.build));
    ASSERT_TRUE(server->ok());
    PointUpdatesAt(server->Server());
  } else {
    // Nothing listens on an unused port, so the check finds no server there.
    PointUpdatesAt(L"http://127.0.0.1:" + std::to_wstring(testing_device::UnusedLoopbackPort()));
  }
  Checked checked;
  bool shot = false;
  RunSheetSaving([&] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    checked = CheckNow(ShowPage(sheet, kUpdate), c.status);
    // The build number keeps the cases' screenshots apart: config-update-757, config-update-800
    // and config-update-0.
    shot = Screenshot("config-update-" + std::to_string(c.build), sheet);
    CancelSheet(sheet);
  });
  EXPECT_EQ(checked.status, c.status);
  EXPECT_EQ(checked.enabled, c.enabled);
  EXPECT_EQ(checked.button, c.button);
  EXPECT_TRUE(shot);
  if (server) {
    // Exactly one request means that showing the page asked nothing by itself and that the press
    // asked once.
    EXPECT_EQ(server->requests(), 1);
    EXPECT_EQ(server->lastPath(), "/update/zovodad.txt");
  }
}

// Of the three outcomes only a newer build leaves the button enabled, now as "Download". After
// build 757 or no answer it keeps its label and stays disabled.
INSTANTIATE_TEST_SUITE_P(Answers, OnDemand,
                         ::testing::Values(CheckCase{757, L"You have the latest version.", false, L"Check new version"},
                                           CheckCase{800, L"New version: ZovoDad 4.1 (build 800).", true, L"Download"},
                                           CheckCase{0, L"No answer from the server.", false, L"Check new version"}));

TEST_F(UpdatePage, OnceANewerBuildIsKnownTheButtonDownloadsWithoutCheckingAgain) {
  UseSampleBrowser();
  LoopbackServer server(Answer(800));
  ASSERT_TRUE(server.ok());
  PointUpdatesAt(server.Server());
  HWND browser = nullptr;
  RunSheetSaving([&] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    HWND page = ShowPage(sheet, kUpdate);
    // The label is checked before the second press, because the same button either checks or
    // downloads depending on what is known.
    ASSERT_EQ(CheckNow(page, L"New version: ZovoDad 4.1 (build 800).").button, L"Download");
    dialogs_test::PressButton(page, IDC_UPDATE_CHECK);
    // The wait's own result is dropped: the browser handle stays null on a timeout, and that is
    // what the test checks later.
    testing_device::WaitUntil(
        [&] { return (browser = FindWindowW(nullptr, L"http://127.0.0.1/zovodad.cab")) != nullptr; }, 10s);
    CancelSheet(sheet);
  });
  EXPECT_NE(browser, nullptr) << testing_device::DescribeWindows();
  // The sample browser is a separate program that would outlive the test, so it is asked to close.
  if (browser) PostMessageW(browser, WM_CLOSE, 0, 0);
  // Still one request after two presses: the download used the address from the first answer.
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(UpdatePage, AnAddressThatIsNoWebAddressIsNeverOpened) {
  // The answer is well formed apart from its address, so the page still offers the download and
  // the refusal comes only with the second press.
  LoopbackServer server(Answer(800, "C:\\windows\\cprog.exe"));
  ASSERT_TRUE(server.ok());
  PointUpdatesAt(server.Server());
  // The key is removed first, so that finding it at the end can only mean that a program was
  // started during this test.
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, platform::state::kDeviceStarted);
  std::wstring status;
  RunSheetSaving([&] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    HWND page = ShowPage(sheet, kUpdate);
    ASSERT_EQ(CheckNow(page, L"New version: ZovoDad 4.1 (build 800).").button, L"Download");
    dialogs_test::PressButton(page, IDC_UPDATE_CHECK);
    dialogs_test::WaitForText(GetDlgItem(page, IDC_UPDATE_STATUS), common::kNothingDownloaded);
    status = TextOf(page, IDC_UPDATE_STATUS);
    CancelSheet(sheet);
  });
  EXPECT_EQ(status, common::kNothingDownloaded);
  // The condition is never true, so this is a plain pause of one second in which a program started
  // by mistake could still leave its trace.
  testing_device::WaitUntil([] { return false; }, 1s);
  HKEY started = nullptr;
  EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, platform::state::kDeviceStarted, 0, KEY_READ, &started), ERROR_SUCCESS)
      << "no program of the device was started";
  if (started) RegCloseKey(started);
}

// The sheet may end while the server has not answered: the check finishes
// on its own afterwards, and nothing it touches is gone.
TEST_F(UpdatePage, TheSheetEndsWhileTheServerNeverAnswers) {
  // The empty answer is never sent: the silent server takes the request and leaves it open.
  LoopbackServer server("", LoopbackServer::Mode::Silent);
  ASSERT_TRUE(server.ok());
  PointUpdatesAt(server.Server());
  const auto start = std::chrono::steady_clock::now();
  RunSheetSaving([&] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    dialogs_test::PressButton(ShowPage(sheet, kUpdate), IDC_UPDATE_CHECK);
    // The sheet is cancelled only after the request has arrived, so that the check really is under
    // way when the page goes.
    testing_device::WaitUntil([&] { return server.requests() == 1; }, 10s);
    CancelSheet(sheet);
  });
  // The limit covers up to 10 seconds of waiting for the request and leaves the rest for closing,
  // which must not hang on the missing answer.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
  EXPECT_EQ(server.requests(), 1);
}

}  // namespace
