// The messaging and phone programs of the device: the windows they show for
// their command lines, as tasks, and one running copy that a second start
// switches over.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include "StandinTesting.h"
#include "platform/Registry.h"

namespace {

using namespace standin_testing;
using testing_device::WaitUntil;

// Starts the installed programs with different command lines and checks from outside their
// processes which window, title and control text result. Most steps wait with a timeout, because
// the windows belong to other processes and change on their own time. A start hands over to a copy
// that is already running, so a test that wants a fresh window first has to see the earlier
// process end.
constexpr wchar_t kMessaging[] = L"OrloMessaging";
constexpr wchar_t kPhone[] = L"OrloPhone";
constexpr int kStatusId = 101;
constexpr int kAddressId = 102;

class SystemPrograms : public ::testing::Test {
 protected:
  // Works by window class, so it also reaches the copy started through ShellExecuteEx, for which
  // no RawProcess exists. It runs after a failed ASSERT too, so a leftover copy does not take over
  // the next test's start.
  void TearDown() override {
    EndProgramsOfClass(kMessaging);
    EndProgramsOfClass(kPhone);
  }
};

TEST_F(SystemPrograms, MessagingShowsTheInboxOrComposerAskedFor) {
  struct Case {
    const wchar_t* arguments;
    const wchar_t* title;
    // The control that tells the case apart: the status text for the message lists, the address
    // for the composer.
    int control;
    const wchar_t* controlText;
  } cases[] = {
      {L"", L"Inbox", kStatusId, L"No unread messages."},
      {L"-service \"SMS\"", L"Text Messages", kStatusId, L"No unread messages."},
      {L"-service sms", L"Text Messages", kStatusId, L"No unread messages."},
      {L"-transport \"SMS\" -to \"+1 555 0100\"", L"New Text Message", kAddressId, L"+1 555 0100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.arguments)));
    RawProcess tmail = RawProcess::StartProgram(L"tmail.exe", c.arguments);
    HWND window = tmail.WaitForWindow();
    ExpectTask(window, c.title);
    EXPECT_EQ(testing_device::ClassOf(window), kMessaging);
    EXPECT_EQ(ControlText(window, c.control), c.controlText);
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN)) << "the window fills the screen below the taskbar";
    EXPECT_GT(r.top, 0);
    // Posted, so the test does not wait inside the window's handler. The exit has to be seen
    // before the next case, whose start would otherwise hand over to this copy.
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(tmail.WaitForExit(), 0u) << "closing the window ends the program";
  }
}

TEST_F(SystemPrograms, InboxShowsTheUnreadCountOfItsService) {
  // Two different counts show which key each view reads: 3 for SMS and 1 for TotalEmail. The 1
  // also covers the singular wording.
  platform::RegWriteDword(HKEY_CURRENT_USER, L"System\\State\\Messages\\SMS\\Unread", L"Count", 3);
  platform::RegWriteDword(HKEY_CURRENT_USER, L"System\\State\\Messages\\TotalEmail\\Unread", L"Count", 1);
  RawProcess sms = RawProcess::StartProgram(L"tmail.exe", L"-service \"SMS\"");
  HWND window = sms.WaitForWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ControlText(window, kStatusId), L"3 unread messages.");
  PostMessageW(window, WM_CLOSE, 0, 0);
  // WaitForExit gives an optional, so this asserts that the process ended in time, whatever its
  // exit code.
  ASSERT_TRUE(sms.WaitForExit());
  RawProcess inbox = RawProcess::StartProgram(L"tmail.exe", L"");
  window = inbox.WaitForWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ControlText(window, kStatusId), L"1 unread message.");
  // The values outlast the test, and other tests expect "No unread messages." from the same views.
  platform::RegWriteDword(HKEY_CURRENT_USER, L"System\\State\\Messages\\SMS\\Unread", L"Count", 0);
  platform::RegWriteDword(HKEY_CURRENT_USER, L"System\\State\\Messages\\TotalEmail\\Unread", L"Count", 0);
}

// The bar opens the inbox with ShellExecuteEx, no verb and show state 0.
TEST_F(SystemPrograms, MessagingStartedAsTheBarDoesIsShown) {
  SHELLEXECUTEINFOW info{sizeof(info)};
  // Without this flag hProcess is not filled in. The handle then belongs to the caller, and
  // UniqueHandle closes it.
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpFile = L"C:\\windows\\tmail.exe";
  info.lpParameters = L"-service \"SMS\"";
  info.nShow = 0;
  ASSERT_TRUE(ShellExecuteExW(&info));
  platform::UniqueHandle process(info.hProcess);
  // With no title given, the first visible window of the class ends the wait; ExpectTask checks
  // the title.
  HWND window = WaitForWindowOfClass(kMessaging, nullptr);
  ExpectTask(window, L"Text Messages");
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; })) << testing_device::DescribeWindows();
}

TEST_F(SystemPrograms, SecondStartSwitchesTheRunningCopy) {
  RawProcess first = RawProcess::StartProgram(L"tmail.exe", L"");
  HWND window = first.WaitForWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(TextOf(window), L"Inbox");

  // Each title differs from the one shown before it, beginning with "Inbox", so a wait cannot be
  // met by what the previous step left behind.
  struct Step {
    const wchar_t* arguments;
    const wchar_t* title;
  } steps[] = {
      {L"-service \"SMS\"", L"Text Messages"},
      {L"-transport \"SMS\" -to \"0100\"", L"New Text Message"},
      {L"", L"Inbox"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(step.arguments)));
    RawProcess second = RawProcess::StartProgram(L"tmail.exe", step.arguments);
    EXPECT_EQ(second.WaitForExit(), 0u) << "the second start hands over and ends";
    EXPECT_TRUE(WaitUntil([&] { return TextOf(window) == step.title; })) << "shows " << testing::PrintToString(TextOf(window));
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; })) << "and comes forward";
    // The handle compared above is still the first copy's window; the count shows that no other
    // was added beside it.
    EXPECT_EQ(WindowsOfClass(kMessaging).size(), 1u);
    EXPECT_TRUE(first.running());
  }
  EXPECT_EQ(ControlText(window, kStatusId), L"No unread messages.") << "the inbox's content came back too";
}

TEST_F(SystemPrograms, SecondStartWhileTheFirstStartsMakesOneWindow) {
  RawProcess a = RawProcess::StartProgram(L"tmail.exe", L"");
  RawProcess b = RawProcess::StartProgram(L"tmail.exe", L"-service SMS");
  // Checked first because running() is also false for a process that never started, which would
  // satisfy the next wait at once.
  ASSERT_TRUE(a.started() && b.started());
  // Either process may win the race, so the test does not say which one has to end.
  EXPECT_TRUE(WaitUntil([&] { return !a.running() || !b.running(); }, 15s)) << "one of them hands over";
  EXPECT_TRUE(WaitUntil([&] { return WindowsOfClass(kMessaging).size() == 1; }));
  // A second window could still turn up after the count first reaches one, so it is counted again
  // after a pause.
  Sleep(300);
  EXPECT_EQ(WindowsOfClass(kMessaging).size(), 1u) << testing_device::DescribeWindows();
}

TEST_F(SystemPrograms, PhoneProgramShowsTheDialer) {
  RawProcess cprog = RawProcess::StartProgram(L"cprog.exe", L"");
  HWND window = cprog.WaitForWindow();
  ExpectTask(window, L"Phone");
  EXPECT_EQ(testing_device::ClassOf(window), kPhone);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }));
}

}  // namespace
