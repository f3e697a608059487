// Closing tasks on a booted device: each program's method (WM_CLOSE,
// WM_QUIT for a hard close, the OK command of a window with an OK button,
// hiding an explorer window), the exceptions that forbid it, and the
// protected system windows that are pushed back instead.
#include <gtest/gtest.h>

#include <memory>

#include "TaskTesting.h"
#include "bar/tasks/ExceptionList.h"
#include "bar/tasks/TaskClose.h"
#include "bar/tasks/TaskList.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using tasks_test::TestWindow;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

// Extended style bit that gives a test window its OK button.
constexpr DWORD kOkButton = 0x80000000UL;

// Booting is costly, so one device serves the whole suite, while the program folder and with it
// the exceptions are renewed for each test. Windows made by TestWindow belong to the test program
// and record their messages; those from Start belong to separate processes, whose exit can be
// waited for.
class CloseOnDevice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { device = new BootedDevice(); }
  static void TearDownTestSuite() {
    delete device;
    device = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests may use the device
    // without checking it again.
    ASSERT_TRUE(device->ok()) << "the device shell did not boot";
    tasks_test::UseFreshProgramFolder();
  }

  // An exception for this test program with the given flags ("" for none).
  static void ExceptOwnProgram(const std::wstring& flags) {
    // The empty case still writes a list, one without entries, so that a table case can't inherit
    // the exception of the case before. Otherwise the name is the full path of this program, which
    // the substring rule accepts as a match for itself.
    if (flags.empty()) tasks_test::WriteIgnoreFile({});
    else tasks_test::WriteIgnoreFile({L"\"" + tasks_test::OwnProgramPath() + L"\",\"" + flags + L"\""});
  }

  // Posted messages arrive once this thread pumps.
  static void Pump() { WaitUntil([] { return false; }, 200ms); }

  static HWND Start(DeviceProcess& process, const std::wstring& name, const std::wstring& args = L"") {
    return device->StartSampleWindow(process, name, args);
  }

  static BootedDevice* device;
};
BootedDevice* CloseOnDevice::device = nullptr;

TEST_F(CloseOnDevice, EachWindowIsClosedByItsProgramsMethod) {
  // Declined is the one outcome for which CloseTaskWindow returns false. Hiding counts as closed
  // although the window lives on.
  enum class Outcome { Close, Quit, Ok, Hidden, Declined };
  // Flags are sums: 7 is 1 + 2 + 4 and allows closing, 20 is 16 + 4 and asks for a hard close, 19
  // is 16 + 2 + 1 and lacks the 4, so hard alone closes nothing. The table also fixes the
  // precedence: an explorer class, compared without regard to case, comes before the OK button,
  // and the OK button before the hard close.
  struct Case {
    const char* what;
    const wchar_t* className;
    DWORD exStyle;
    const wchar_t* flags;  // the exception's, "" for none
    Outcome outcome;
  } cases[] = {
      {"no exception", L"OrloTaskTestWindow", 0, L"", Outcome::Close},
      {"exception that may close", L"OrloTaskTestWindow", 0, L"7", Outcome::Close},
      {"hard close", L"OrloTaskTestWindow", 0, L"20", Outcome::Quit},
      {"OK button", L"OrloTaskTestWindow", kOkButton, L"", Outcome::Ok},
      {"OK button wins over hard", L"OrloTaskTestWindow", kOkButton, L"20", Outcome::Ok},
      {"explorer window", L"Explore", 0, L"", Outcome::Hidden},
      {"explorer window asked to quit", L"Explore", 0, L"20", Outcome::Hidden},
      {"explorer class in other case", L"eXPLORE", kOkButton, L"", Outcome::Hidden},
      {"the other explorer class", L"WCE_IACPlus_Main_PPC", 0, L"", Outcome::Hidden},
      {"flags 0", L"OrloTaskTestWindow", 0, L"0", Outcome::Declined},
      {"shown but not closable", L"OrloTaskTestWindow", 0, L"19", Outcome::Declined},
      {"protected class", L"MSCLog", 0, L"", Outcome::Declined},
      {"protected class, closable program", L"FAKEIMEUI", 0, L"4", Outcome::Declined},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExceptOwnProgram(c.flags);
    TestWindow window({.className = c.className, .title = L"Closing", .exStyle = c.exStyle});
    bool closed = orlo::CloseTaskWindow(window.get());
    // Without pumping, a posted message would still be in the queue and received() would be empty
    // even after a correct close.
    Pump();
    // Stays empty for Hidden and Declined, so those cases also prove that the window got no
    // message at all.
    std::vector<UINT> expected;
    if (c.outcome == Outcome::Close) expected = {WM_CLOSE};
    if (c.outcome == Outcome::Quit) expected = {WM_QUIT};
    if (c.outcome == Outcome::Ok) expected = {WM_COMMAND};
    EXPECT_EQ(closed, c.outcome != Outcome::Declined);
    EXPECT_EQ(window.received(), expected);
    EXPECT_EQ(IsWindowVisible(window.get()) != FALSE, c.outcome != Outcome::Hidden);
  }
}

// The table above shows which message is sent; here real programs must actually end because of it.
TEST_F(CloseOnDevice, ProgramsOfTheDeviceEndByTheirMethods) {
  struct Case {
    const wchar_t* sample;
    const wchar_t* args;
    const wchar_t* exception;  // "" for none
  } cases[] = {
      {L"notes", L"", L""},
      {L"tasks", L"", L"\"Samples\\tasks.exe\",\"20\""},  // WM_QUIT
      {L"reminder", L"--dialog --ok", L""},               // IDOK
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::wstring(c.sample));
    // An empty text is recognized by its first character being zero, and gives a list without
    // entries.
    tasks_test::WriteIgnoreFile(*c.exception ? std::vector<std::wstring>{c.exception} : std::vector<std::wstring>{});
    DeviceProcess process;
    HWND window = Start(process, c.sample, c.args);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(orlo::CloseTaskWindow(window));
    EXPECT_TRUE(process.WaitForExit()) << "the program ended";
  }
}

TEST_F(CloseOnDevice, AProgramWithFlagsZeroIsHiddenEverywhereAndNeverClosed) {
  tasks_test::WriteIgnoreFile({L"\"notes.exe\",\"0\""});
  DeviceProcess notes;
  HWND window = Start(notes, L"notes");
  ASSERT_NE(window, nullptr);
  orlo::TaskList list = orlo::EnumerateTasks();
  const orlo::TaskEntry* entry = list.Find(window);
  ASSERT_NE(entry, nullptr) << "still a task, only not shown";
  // The flags are looked up by the path stored in the entry, the same text an exception's name is
  // searched in.
  uint32_t flags = orlo::TaskFlags(*entry->command);
  EXPECT_FALSE(flags & orlo::EXC_SHOW_IN_PANEL);
  EXPECT_FALSE(flags & orlo::EXC_SHOW_IN_POPUP);
  EXPECT_FALSE(entry->closable);
  EXPECT_FALSE(orlo::CloseTaskWindow(window));
  // An absent close can only be shown by waiting: after a full second the program must still be
  // running.
  EXPECT_FALSE(notes.WaitForExit(1s));
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(CloseOnDevice, ProtectedSystemWindowsArePushedBackInsteadOfClosed) {
  DeviceProcess notes;
  HWND window = Start(notes, L"notes");
  ASSERT_NE(window, nullptr);
  // The Today screen has to be in front first, or finding it below Notes at the end would prove
  // nothing.
  ASSERT_TRUE(testing_device::BringForward(device->today()));

  EXPECT_FALSE(orlo::CloseTaskWindow(device->today()));
  EXPECT_FALSE(orlo::CloseTaskWindow(device->sipButton()));
  orlo::CloseOrPushBack(device->today());
  testing_device::Settle(device->today());
  // GW_HWNDNEXT steps to the next lower window in the Z order. Starting from Notes, the walk meets
  // the Today screen only if that lies below.
  auto todayBelowNotes = [&] {
    for (HWND w = GetWindow(window, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
      if (w == device->today()) return true;
    return false;
  };
  EXPECT_TRUE(WaitUntil(todayBelowNotes)) << testing_device::DescribeWindows();
  EXPECT_TRUE(IsWindow(device->today()));
  EXPECT_TRUE(IsWindowVisible(device->today()));
  EXPECT_TRUE(notes.running());
}

TEST_F(CloseOnDevice, CloseAllClosesTheClosableTasksOnly) {
  // 3 is 1 + 2: shown in panel and popup, but without the 4 that permits closing.
  tasks_test::WriteIgnoreFile({L"\"calculator.exe\",\"3\""});
  DeviceProcess notes, tasks, calculator;
  HWND notesWindow = Start(notes, L"notes");
  HWND tasksWindow = Start(tasks, L"tasks");
  HWND calculatorWindow = Start(calculator, L"calculator");
  ASSERT_TRUE(notesWindow && tasksWindow && calculatorWindow);

  orlo::TaskList list = orlo::EnumerateTasks();
  orlo::MarkClosableTasks(list);
  ASSERT_TRUE(list.Find(notesWindow) && list.Find(calculatorWindow));
  EXPECT_TRUE(list.Find(notesWindow)->closable);
  EXPECT_FALSE(list.Find(calculatorWindow)->closable) << "its exception does not allow closing";

  // The second argument names a window to leave alone.
  orlo::CloseClosableTasks(list, tasksWindow);  // all others than Tasks
  EXPECT_TRUE(notes.WaitForExit());
  EXPECT_FALSE(tasks.WaitForExit(1s)) << "the window left out stays";
  EXPECT_TRUE(calculator.running());
  // The list has not been refreshed, so it still holds the entry of Notes, which has already
  // exited. Closing has to get past such a dead window and reach Tasks.
  orlo::CloseClosableTasks(list);
  EXPECT_TRUE(tasks.WaitForExit());
  EXPECT_TRUE(calculator.running());
}

TEST_F(CloseOnDevice, AClosedTaskLeavesTheListAtTheNextRefresh) {
  DeviceProcess notes, tasks;
  HWND notesWindow = Start(notes, L"notes");
  HWND tasksWindow = Start(tasks, L"tasks");
  ASSERT_TRUE(notesWindow && tasksWindow);
  orlo::TaskTracker tracker;
  ASSERT_TRUE(tracker.tasks().Find(notesWindow) && tracker.tasks().Find(tasksWindow));
  ASSERT_TRUE(orlo::CloseTaskWindow(notesWindow));
  // The refresh enumerates live windows, so the program must be gone first; otherwise its window
  // could still be found and listed again.
  ASSERT_TRUE(notes.WaitForExit());
  orlo::RefreshTasks(tracker);
  EXPECT_EQ(tracker.tasks().Find(notesWindow), nullptr);
  EXPECT_NE(tracker.tasks().Find(tasksWindow), nullptr);
}

}  // namespace
