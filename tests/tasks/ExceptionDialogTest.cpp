// The dialog "Add in exceptions" and the exception commands of the task
// manager: the dialog's texts from the language file, its boxes and the
// flags they make, and the list and file after adding and removing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TaskTesting.h"
#include "bar/tasks/ExceptionDialog.h"
#include "bar/tasks/ExceptionList.h"
#include "bar/popup/PopupHost.h"
#include "bar/tasks/TaskEntry.h"
#include "common/dialogs/DialogIds.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "settings/TestFiles.h"
#include "support/DeviceHarness.h"

namespace {

using settings_test::ReadBytes;
using settings_test::Utf16File;

// Runs script on the dialog once it shows, from a timer of this thread (the
// dialog's modal loop dispatches it).
std::function<void(HWND)> g_script;
// Polls until a dialog window exists. While none is up, it returns with the timer still running,
// so the script can be armed before the modal call that opens the dialog.
void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowW(L"#32770", nullptr);
  if (!dialog || !g_script) return;
  KillTimer(nullptr, timer);
  // The script is moved out and the global cleared before it runs. Its clicks can end the dialog,
  // and a later tick must not run the same script again.
  auto script = std::move(g_script);
  g_script = nullptr;
  script(dialog);
}
// Must be called before the modal call, which does not return until the script has closed the
// dialog. One script is held at a time: a second call replaces one that has not run.
void WhenDialogShows(std::function<void(HWND)> script) {
  g_script = std::move(script);
  SetTimer(nullptr, 0, 50, OnTimer);
}

// Sent rather than posted, so the box has changed and the dialog has reacted by the time the next
// line reads its state.
void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
std::wstring TextOf(HWND window) { return testing_device::WindowText(window); }
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// Ticks the boxes and presses OK.
std::function<void(HWND)> Choose(std::vector<int> boxes) {
  // The ids are clicked in the order given. IDC_EXC_CLOSE has to come before IDC_EXC_HARD, because
  // Hard is disabled until the close box is ticked.
  return [boxes](HWND dialog) {
    for (int id : boxes) Click(dialog, id);
    Click(dialog, IDOK);
  };
}

// A stand-in for the popup window, counting the close messages it gets.
int g_popupCloses = 0;
LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == orlo::kPopupCloseMessage) ++g_popupCloses;
  return DefWindowProcW(window, message, wParam, lParam);
}

class ExceptionDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    tasks_test::UseFreshProgramFolder();
    // An empty table keeps the texts loaded by one test out of the dialog of the next.
    common::GetLangTable() = common::LangTable();
    g_popupCloses = 0;
    // The exception is stored and looked up by this path.
    task.command = L"C:\\Program Files\\Samples\\notes.exe";
    task.text = L"Notes";
  }
  // The list in memory outlives a test. Dropping it makes the next one read its own ignore.txt.
  void TearDown() override { orlo::DropExceptionList(); }

  // The file is written into the program folder but loaded by its bare name. A failed write ends
  // only this helper, not the calling test.
  static void UseLanguage(const std::wstring& body) {
    ASSERT_TRUE(settings_test::WriteBytes(common::ProgramFolder() + L"test.lang.txt", Utf16File(body)));
    common::GetLangTable().LoadLanguage(L"test.lang.txt");
  }

  // A window of the popup's class while the test runs.
  struct Popup {
    Popup() {
      WNDCLASSW wc{};
      wc.lpfnWndProc = PopupProc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = kPopupWindowClass;
      // The result is not checked: from the second Popup on, the class already exists and
      // registering fails, but the window is still created from the first registration with the
      // same procedure.
      RegisterClassW(&wc);
      window.reset(CreateWindowExW(0, kPopupWindowClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   wc.hInstance, nullptr));
    }
    platform::UniqueWindow window;
  };

  orlo::TaskEntry task;
};

TEST_F(ExceptionDialog, ShowsTheLanguageTextsWithEveryBoxClearAndHardDisabled) {
  UseLanguage(L"[common]\r\nlang=Test\r\n11=T-title\r\n24=T-panel\r\n25=T-popup\r\n26=T-close\r\n27=T-hard\r\n"
              L"28=T-cancel\r\n");
  struct Seen {
    std::wstring title, panel, popup, close, hard, cancel;
    // Each flag starts as the opposite of what is expected below, so the test fails if the script
    // never runs.
    bool anyChecked = true, hardEnabled = true, hardEnabledAfterClose = false, hardEnabledAfterUnclose = true;
  } seen;
  WhenDialogShows([&](HWND d) {
    seen = {TextOf(d),
            TextOf(GetDlgItem(d, IDC_EXC_SHOW_IN_PANEL)),
            TextOf(GetDlgItem(d, IDC_EXC_SHOW_IN_POPUP)),
            TextOf(GetDlgItem(d, IDC_EXC_CLOSE)),
            TextOf(GetDlgItem(d, IDC_EXC_HARD)),
            TextOf(GetDlgItem(d, IDC_EXC_CANCEL))};
    seen.anyChecked = Checked(d, IDC_EXC_SHOW_IN_PANEL) || Checked(d, IDC_EXC_SHOW_IN_POPUP) ||
                      Checked(d, IDC_EXC_CLOSE) || Checked(d, IDC_EXC_HARD);
    seen.hardEnabled = Enabled(d, IDC_EXC_HARD);
    Click(d, IDC_EXC_CLOSE);
    seen.hardEnabledAfterClose = Enabled(d, IDC_EXC_HARD);
    Click(d, IDC_EXC_CLOSE);
    seen.hardEnabledAfterUnclose = Enabled(d, IDC_EXC_HARD);
    Click(d, IDC_EXC_CANCEL);
  });
  EXPECT_EQ(orlo::AskExceptionFlags(nullptr), std::nullopt) << "Cancel (1025) chooses nothing";
  EXPECT_EQ(seen.title, L"T-title");
  EXPECT_EQ(seen.panel, L"T-panel");
  EXPECT_EQ(seen.popup, L"T-popup");
  EXPECT_EQ(seen.close, L"T-close");
  EXPECT_EQ(seen.hard, L"T-hard");
  EXPECT_EQ(seen.cancel, L"T-cancel");
  EXPECT_FALSE(seen.anyChecked);
  EXPECT_FALSE(seen.hardEnabled);
  EXPECT_TRUE(seen.hardEnabledAfterClose) << "ticking To close enables Hard";
  EXPECT_FALSE(seen.hardEnabledAfterUnclose) << "clearing it disables Hard again";
}

TEST_F(ExceptionDialog, WithoutLanguageTextsTheDialogKeepsItsOwn) {
  std::wstring title, ok;
  WhenDialogShows([&](HWND d) {
    title = TextOf(d);
    ok = TextOf(GetDlgItem(d, IDOK));
    // This takes another path than the Cancel button, which has its own id, yet must also give no
    // flags.
    SendMessageW(d, WM_COMMAND, IDCANCEL, 0);  // Escape or the close box
  });
  EXPECT_EQ(orlo::AskExceptionFlags(nullptr), std::nullopt);
  EXPECT_EQ(title, L"Add in exceptions");
  EXPECT_EQ(ok, L"OK");
}

TEST_F(ExceptionDialog, TheTickedBoxesMakeTheFlags) {
  // The flags are the sum of the ticked boxes: panel 1, popup 2, close 4, hard 0x10. Panel, close
  // and hard give 1 + 4 + 0x10 = 0x15. OK with no box ticked gives 0, which is a choice and
  // differs from the empty result of Cancel.
  struct Case {
    std::vector<int> boxes;
    uint32_t flags;
  } cases[] = {
      {{IDC_EXC_SHOW_IN_POPUP}, 2},
      {{}, 0},
      {{IDC_EXC_SHOW_IN_PANEL, IDC_EXC_SHOW_IN_POPUP, IDC_EXC_CLOSE}, 7},
      {{IDC_EXC_CLOSE, IDC_EXC_HARD}, 0x14},
      {{IDC_EXC_SHOW_IN_PANEL, IDC_EXC_CLOSE, IDC_EXC_HARD}, 0x15},
  };
  for (const auto& c : cases) {
    // A script serves one dialog only, so each case arms its own.
    WhenDialogShows(Choose(c.boxes));
    EXPECT_EQ(orlo::AskExceptionFlags(nullptr), std::optional<uint32_t>(c.flags)) << "flags " << c.flags;
  }
}

TEST_F(ExceptionDialog, AddAppendsTheProgramsExceptionSavesAndClosesThePopup) {
  Popup popup;
  // An entry for another program is there first, to show that adding keeps it and puts the new one
  // after it.
  tasks_test::WriteIgnoreFile({L"\"tmail\",\"0\""});
  WhenDialogShows(Choose({IDC_EXC_SHOW_IN_POPUP}));
  EXPECT_TRUE(orlo::AddException(task, nullptr));
  // The whole file is compared byte for byte, so the section line, quoting, line ends and encoding
  // count too. The popup box alone is stored as "2".
  EXPECT_EQ(ReadBytes(tasks_test::IgnoreFilePath()),
            Utf16File(L"[ignore]\r\napp=\"tmail\",\"0\"\r\napp=\"C:\\Program Files\\Samples\\notes.exe\",\"2\"\r\n"));
  const orlo::Exception* e = orlo::FindException(*task.command);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->flags, orlo::EXC_SHOW_IN_POPUP);
  EXPECT_TRUE(testing_device::WaitUntil([] { return g_popupCloses == 1; }, std::chrono::seconds(2)));
}

TEST_F(ExceptionDialog, CancelAddsNothing) {
  Popup popup;
  WhenDialogShows([](HWND d) { Click(d, IDC_EXC_CANCEL); });
  EXPECT_FALSE(orlo::AddException(task, nullptr));
  EXPECT_TRUE(orlo::GetExceptionList().empty());
  EXPECT_FALSE(settings_test::FileExists(tasks_test::IgnoreFilePath())) << "nothing was written";
}

TEST_F(ExceptionDialog, ATaskWithoutAProgramPathGetsNoException) {
  task.command.reset();
  // No dialog is expected here. The script is armed in case one shows: it would then be confirmed
  // and the exception added, failing the test instead of leaving it waiting in the modal loop.
  WhenDialogShows(Choose({IDC_EXC_CLOSE}));
  EXPECT_FALSE(orlo::AddException(task, nullptr));
  task.command = L"";
  WhenDialogShows(Choose({IDC_EXC_CLOSE}));
  EXPECT_FALSE(orlo::AddException(task, nullptr)) << "an empty name would match every program";
  EXPECT_TRUE(orlo::GetExceptionList().empty());
}

TEST_F(ExceptionDialog, RemoveTakesTheProgramsExceptionOutAndSaves) {
  Popup popup;
  // The last two entries both match the task, since each is a part of its path; "tmail" does not.
  // The first removal takes the one with flags 7, the second takes "notes.exe", and the third
  // finds nothing.
  tasks_test::WriteIgnoreFile({L"\"tmail\",\"0\"", L"\"Samples\\notes\",\"7\"", L"\"notes.exe\",\"1\""});
  EXPECT_TRUE(orlo::RemoveException(task));
  EXPECT_EQ(ReadBytes(tasks_test::IgnoreFilePath()),
            Utf16File(L"[ignore]\r\napp=\"tmail\",\"0\"\r\napp=\"notes.exe\",\"1\"\r\n"))
      << "the first matching exception goes";
  EXPECT_TRUE(orlo::RemoveException(task));
  EXPECT_EQ(orlo::FindException(*task.command), nullptr);
  std::string before = ReadBytes(tasks_test::IgnoreFilePath());
  EXPECT_FALSE(orlo::RemoveException(task)) << "nothing left to remove";
  EXPECT_EQ(ReadBytes(tasks_test::IgnoreFilePath()), before);
  // Three calls, three close messages: the popup is told to close even by the call that removed
  // nothing.
  EXPECT_TRUE(testing_device::WaitUntil([] { return g_popupCloses == 3; }, std::chrono::seconds(2)));
}

}  // namespace
