// The task panel's notification state on a booted device, made in the test
// process over the device shell's taskbar and driven by the device's remote
// control: unread SMS and e-mail counts and the missed-call bit change,
// the notification button shows the frame of what is new, a tap opens the
// inbox, the call log or (both pending) asks the bar for the task manager,
// a hold acknowledges and clears only the missed-call bit; the stand-ins
// note what they were started with. The active application's watch
// refreshes the tasks at once.
#include <gtest/gtest.h>
#include <objbase.h>

#include <memory>
#include <string>

#include "bar/commands/CommandButtonRow.h"
#include "bar/items/NewMessages.h"
#include "bar/items/TaskPanel.h"
#include "bar/notify/NotifyButtons.h"
#include "bar/popup/PopupHost.h"
#include "common/BarMessages.h"
#include "common/appearance/Skin.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "platform/DeviceState.h"
#include "platform/Registry.h"
#include "state/Devctl.h"
#include "support/DeviceHarness.h"
#include "support/DeviceSuite.h"
#include "taskpanel/PanelTesting.h"
#include "tasks/TaskTesting.h"

namespace {

using namespace std::chrono_literals;
using namespace platform::state;
using orlo::NotificationButton;
using orlo::TaskPanel;
using taskpanel_test::Drain;
using taskpanel_test::ScreenGrab;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

// Handed to SetHoldTime in SetUp so that a hold takes 300 ms in these tests; TearDown sets it back
// to 0.
constexpr DWORD kHoldTimeMs = 300;
constexpr wchar_t kPhoneLibraryPath[] = L"C:\\windows\\phone.dll";
// The name the library is moved to while a test runs without it. It stays in the same folder, so
// moving it away and back is a plain rename.
constexpr wchar_t kPhoneLibraryAway[] = L"C:\\windows\\phone.dll.away";

// Each started program has its own subkey below kDeviceStarted, named after the program file; the
// helpers below read its values there.
std::wstring StartedKey(const wchar_t* program) { return std::wstring(kDeviceStarted) + L"\\" + program; }

std::optional<std::wstring> StartedArguments(const wchar_t* program) {
  return platform::RegReadString(HKEY_LOCAL_MACHINE, StartedKey(program).c_str(), kStartedArguments);
}

// A missing key or value reads as 0, so a program that was not started needs no record to compare
// equal to 0. The second parameter picks another counter under the same key, as the phone
// library's tests do for its calls and its view.
DWORD StartedCount(const wchar_t* program, const wchar_t* value = kStartedCount) {
  return platform::RegReadDword(HKEY_LOCAL_MACHINE, StartedKey(program).c_str(), value).value_or(0);
}

// The fallback 0xDEAD is none of the states the tests expect, so a missing value cannot pass for a
// status of 0.
DWORD PhoneStatus() { return platform::RegReadDword(HKEY_LOCAL_MACHINE, kPhone, kPhoneStatus).value_or(0xDEAD); }

// ASSERT_EQ leaves just this helper when the command fails: the failure is recorded, but the
// calling test runs on with the device state unchanged.
void Devctl(const std::wstring& arguments) {
  const auto result = testing_device::RunDevctl(arguments);
  ASSERT_EQ(result.exitCode, 0u) << "devctl " << std::string(arguments.begin(), arguments.end()) << ": " << result.err;
}

// Ends every copy of a system program the test started (found by class).
void CloseProgramWindows(const wchar_t* className) {
  // Looks the class up afresh on each pass, since several copies may be open. The break matters: a
  // process that cannot be opened would be found again for ever. Waiting until the window is gone
  // keeps the next FindWindowW from returning the one just ended.
  while (HWND window = FindWindowW(className, nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    platform::UniqueHandle handle(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process));
    if (!handle) break;
    TerminateProcess(handle.get(), 0);
    WaitForSingleObject(handle.get(), 5000);
    WaitUntil([&] { return !IsWindow(window); }, 2s);
  }
}

// Each test sets the device state that should exist beforehand, calls MakePanel, then changes the
// state through Devctl and waits for the button to follow. The panel borrows the skin, so the skin
// has to outlive it.
class NotificationsOnDevice : public testing_device::DeviceSuite {
 protected:

  void SetUp() override {
    ASSERT_TRUE(device->ok()) << "the device shell did not boot";
    common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
    common::GetLangTable().instance = GetModuleHandleW(nullptr);
    tasks_test::WriteIgnoreFile({});
    orlo::InstallNotifyButtons();
    // Settings hold the bar's buttons, and one test removes the notification button from them.
    // Dropping them here lets every test begin with a fresh set.
    common::DestroySettings();
    skin = &common::GetSkin();
    skin->LoadTheme(L"default.csm");
    skin->ResetBackgrounds();
    skin->BuildBackgrounds();
    taskpanel_test::SetHoldTime(kHoldTimeMs);
    // The counts must be zero before a panel exists, because the panel takes the counts it finds
    // at creation as already seen. Left over messages would raise the baseline of the next test.
    Devctl(L"sms 0");
    Devctl(L"email 0");
    ASSERT_TRUE(platform::RegWriteDword(HKEY_LOCAL_MACHINE, kPhone, kPhoneStatus, 0));
    // Wipes the start records, so that a count of 1 in a test means a start made by that test.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kDeviceStarted);
  }

  void TearDown() override {
    panel.reset();
    orlo::DestroyPopupHost();
    common::DestroySkin();
    common::DestroySettings();
    taskpanel_test::SetHoldTime(0);
    CloseProgramWindows(L"OrloMessaging");
    CloseProgramWindows(L"OrloPhone");
  }

  // The moment of this call fixes the baseline: messages set before it count as seen, messages set
  // after it as new. A missed call is treated differently and is new even when it was there
  // before.
  TaskPanel& MakePanel() {
    panel = std::make_unique<TaskPanel>();
    const RECT rect = common::GetSettings().barOptions->taskPanel.rect;
    EXPECT_TRUE(panel->Create(GetModuleHandleW(nullptr), true, rect));
    panel->AttachSkin(skin);
    Show();
    return *panel;
  }

  void Show() {
    InvalidateRect(panel->window(), nullptr, FALSE);
    UpdateWindow(panel->window());
    // The condition is never true, so this simply handles messages for 300 ms and lets pending
    // paint and registry messages arrive.
    WaitUntil([] { return false; }, 300ms);
  }

  // Looks the button up on each call, since a settings reload replaces it and a kept reference
  // would dangle. If there is none, the failure is recorded and the static empty button keeps the
  // returned reference valid.
  static NotificationButton& Button() {
    NotificationButton* button = orlo::FindNotificationButton();
    EXPECT_NE(button, nullptr);
    static NotificationButton none;
    return button ? *button : none;
  }

  // Where the panel shows the notification button now (empty: not shown).
  RECT ButtonRect() const {
    for (const auto& placed : panel->Buttons().buttons)
      if (placed.button->identifier == common::kNotificationButtonId) return placed.rect;
    return {};
  }
  bool ButtonShown() const {
    const RECT r = ButtonRect();
    return !IsRectEmpty(&r);
  }
  // An empty rectangle gives the point 0,0, which is not on the button, so tests wait for a frame
  // before they tap here.
  POINT ButtonMiddle() const {
    const RECT r = ButtonRect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  // Waits for the button to be shown (with that frame) or hidden (-1), as
  // the registry watches report the device's changes.
  bool WaitForFrame(int frame) {
    // The frame and the visibility have to agree: frame 0, 1 or 2 with a visible button, or -1
    // with a hidden one. Show then runs even after a timeout, so that the rectangles and pixels
    // read next belong to a repainted panel.
    const bool reached = WaitUntil([&] { return Button().Frame() == frame && Button().visible == (frame >= 0); }, 5s);
    Show();
    return reached;
  }

  // What the screen shows of the button's place.
  std::vector<COLORREF> ButtonPixels() const {
    RECT r = ButtonRect();
    if (IsRectEmpty(&r)) return {};
    // The rectangle is in client coordinates but the grab reads the screen. Passing 2 points
    // converts both corners of the RECT.
    MapWindowPoints(panel->window(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    ScreenGrab grab(r);
    std::vector<COLORREF> pixels;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels.push_back(grab.at(x, y));
    return pixels;
  }

  // Both gestures take client coordinates of the panel window, as ButtonMiddle returns them.
  void Tap(POINT client) { taskpanel_test::TapWindow(panel->window(), client); }

  void Hold(POINT client) { taskpanel_test::HoldWindow(panel->window(), client); }

  // Borrowed from GetSkin; TearDown ends it with DestroySkin, after the panel.
  common::Skin* skin = nullptr;
  std::unique_ptr<TaskPanel> panel;
};

// The SMS baseline in numbers: it starts at 2, so 3 is new; falling to 1 pulls it down to 1; then
// 2 is new although 2 was already seen at the start.
TEST_F(NotificationsOnDevice, UnreadSmsAtStartCountAsSeenAndReadingThemLowersTheBaseline) {
  Devctl(L"sms 2");
  MakePanel();
  EXPECT_FALSE(Button().visible) << "messages already unread at start are not new";
  EXPECT_FALSE(ButtonShown());

  Devctl(L"sms 3");
  ASSERT_TRUE(WaitForFrame(0)) << "a third SMS arrived: frame 0";
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(Button().seenSms, 2u);
  const auto messages = ButtonPixels();

  Devctl(L"sms 1");
  ASSERT_TRUE(WaitForFrame(-1)) << "two were read: the baseline follows to 1, nothing is new";
  // Had the baseline stayed at 2, the next message would bring the count to 2 and not be noticed.
  EXPECT_EQ(Button().seenSms, 1u);
  Devctl(L"sms 2");
  ASSERT_TRUE(WaitForFrame(0)) << "one more after reading is new again";

  EXPECT_TRUE(testing_device::SaveScreenshot("notification-messages"));
  Devctl(L"missed on");
  // The SMS is still unacknowledged, so the missed call adds to it and the frame goes from 0 to 2
  // rather than to 1.
  ASSERT_TRUE(WaitForFrame(2));
  EXPECT_NE(ButtonPixels(), messages) << "frame 2 looks other than frame 0";
  EXPECT_TRUE(testing_device::SaveScreenshot("notification-both"));
}

// The missed-call bit has no baseline, unlike the message counts, so a call missed before the
// panel existed shows frame 1 right after creation.
TEST_F(NotificationsOnDevice, AMissedCallAtStartIsNew) {
  Devctl(L"missed on");
  MakePanel();
  EXPECT_EQ(Button().Frame(), 1);
  EXPECT_TRUE(Button().visible);
  EXPECT_TRUE(testing_device::SaveScreenshot("notification-missed"));
}

TEST_F(NotificationsOnDevice, AMissedCallAndANewEmailShowFrameTwoAndATapAsksForTheTaskManager) {
  // Has to exist before the tap, as it is the window that receives the panel's request.
  taskpanel_test::BarWindowStandIn bar;
  ASSERT_NE(bar.get(), nullptr);
  MakePanel();
  Devctl(L"missed on");
  Devctl(L"email 1");
  ASSERT_TRUE(WaitForFrame(2));
  Tap(ButtonMiddle());
  WaitUntil([&] { return !bar.received().empty(); }, 2s);
  // The wait's result is not checked because this comparison covers it: no message, a different
  // one or a second one all fail here.
  ASSERT_EQ(bar.received(), std::vector<UINT>{BARMSG_TASK_MANAGER});
  EXPECT_EQ(StartedCount(L"tmail.exe"), 0u) << "no inbox while both are pending";
  EXPECT_EQ(StartedCount(kPhoneLibraryName, kPhoneLibraryCalls), 0u);

  // The popup's row of new messages: the missed call, then the mail with
  // what is new.
  const orlo::NewMessageRow row = orlo::CollectNewMessages(*panel);
  EXPECT_TRUE(row.shown);
  // Missed calls and mail get one entry each; SMS and e-mail share the mail entry, which keeps the
  // two counts apart.
  ASSERT_EQ(row.entries.size(), 2u);
  EXPECT_EQ(row.entries[0], panel->Notifications().missedCallEntry());
  EXPECT_EQ(row.entries[1], panel->Notifications().mailEntry());
  EXPECT_EQ(panel->Notifications().missedCallEntry()->count, 1u);
  EXPECT_EQ(panel->Notifications().mailEntry()->newSms, 0u);
  EXPECT_EQ(panel->Notifications().mailEntry()->newEmail, 1u);

  // What the bar does with that message: the task manager opens with the
  // two entries in its top row.
  panel->Tap(panel->window(), 1, 1);
  ASSERT_NE(panel->TaskPopup(), nullptr);
  auto* top = dynamic_cast<orlo::CommandButtonRow*>(panel->TaskPopup()->Child(orlo::ViewStack::kTop));
  ASSERT_NE(top, nullptr);
  // Compares entry pointers and their order, so the popup must show the very objects collected
  // above, not copies.
  EXPECT_EQ(top->visibleItems, row.entries);
  EXPECT_NE(orlo::CurrentPopupWindow(), nullptr);
  orlo::CloseOpenPopup();
}

TEST_F(NotificationsOnDevice, AHoldAcknowledgesEverythingAndClearsOnlyTheMissedCallBit) {
  // The missed-call bit is 0x800. The value also carries 0x80000000, 0x20 and 0x1, so clearing the
  // one bit must leave 0x80000021.
  ASSERT_TRUE(platform::RegWriteDword(HKEY_LOCAL_MACHINE, kPhone, kPhoneStatus, 0x80000821));
  MakePanel();
  Devctl(L"sms 1");
  ASSERT_TRUE(WaitForFrame(2));
  Hold(ButtonMiddle());
  EXPECT_FALSE(Button().visible);
  EXPECT_EQ(PhoneStatus(), 0x80000021u) << "the other bits are written back unchanged";
  // The baseline was 0 and one SMS came in; the hold raises the baseline to the current count,
  // which is what hides the button.
  EXPECT_EQ(Button().seenSms, 1u);
  Show();
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(StartedCount(L"tmail.exe"), 0u) << "a hold opens nothing";
  // The cleared bit reaches the button through the watch as well.
  WaitUntil([] { return Button().missed == 0; }, 3s);
  EXPECT_EQ(Button().missed, 0u);
}

TEST_F(NotificationsOnDevice, ATapWithOnlyMessagesPendingStartsTheSmsInbox) {
  MakePanel();
  Devctl(L"sms 1");
  ASSERT_TRUE(WaitForFrame(0));
  Tap(ButtonMiddle());
  // The inbox is a separate process, so its start record is polled for up to 10 seconds.
  ASSERT_TRUE(WaitUntil([] { return StartedCount(L"tmail.exe") == 1; }, 10s));
  EXPECT_EQ(StartedArguments(L"tmail.exe").value_or(L"(none)"), L"-service \"SMS\"");
  EXPECT_TRUE(WaitUntil([] { return FindWindowW(L"OrloMessaging", L"Text Messages") != nullptr; }, 10s));
  EXPECT_TRUE(Button().visible) << "a tap does not acknowledge";
}

TEST_F(NotificationsOnDevice, ATapWithOnlyAMissedCallOpensTheCallLogAndClearsTheBit) {
  // 0x801 is the missed-call bit plus one other bit, so the status left after the tap must be 0x1.
  ASSERT_TRUE(platform::RegWriteDword(HKEY_LOCAL_MACHINE, kPhone, kPhoneStatus, 0x801));
  MakePanel();
  ASSERT_TRUE(WaitForFrame(1));
  Tap(ButtonMiddle());
  // The library's counters are checked without a wait, straight after the tap; the program start
  // below is polled for.
  EXPECT_EQ(StartedCount(kPhoneLibraryName, kPhoneLibraryCalls), 1u);
  EXPECT_EQ(StartedCount(kPhoneLibraryName, kShowCallLogView), 1u) << "the missed-calls view";
  EXPECT_EQ(PhoneStatus(), 0x1u);
  ASSERT_TRUE(WaitUntil([] { return StartedCount(L"cprog.exe") == 1; }, 10s));
  EXPECT_EQ(StartedArguments(L"cprog.exe").value_or(L""), L"-calllog missed");
  EXPECT_TRUE(WaitForFrame(-1)) << "the cleared bit hides the button";
}

TEST_F(NotificationsOnDevice, WithoutThePhoneLibraryTheMissedCallBitIsStillCleared) {
  ASSERT_TRUE(MoveFileW(kPhoneLibraryPath, kPhoneLibraryAway));
  // The destructor puts the library back even when an ASSERT leaves the test early. Otherwise the
  // later tests that open the call log would run without it.
  struct Restore {
    ~Restore() { MoveFileW(kPhoneLibraryAway, kPhoneLibraryPath); }
  } restore;
  ASSERT_TRUE(platform::RegWriteDword(HKEY_LOCAL_MACHINE, kPhone, kPhoneStatus, 0x800));
  MakePanel();
  ASSERT_TRUE(WaitForFrame(1));
  Tap(ButtonMiddle());
  // The library was never called, yet the bit is gone: clearing it does not depend on the call log
  // opening.
  EXPECT_EQ(PhoneStatus(), 0x0u);
  EXPECT_EQ(StartedCount(kPhoneLibraryName, kPhoneLibraryCalls), 0u);
  EXPECT_TRUE(WaitForFrame(-1));
}

TEST_F(NotificationsOnDevice, TheMailEntryStartsTheInboxAndCountsTheMessagesAsSeen) {
  MakePanel();
  Devctl(L"sms 2");
  Devctl(L"email 3");
  Devctl(L"missed on");
  ASSERT_TRUE(WaitForFrame(2));
  const orlo::NewMessageRow row = orlo::CollectNewMessages(*panel);
  ASSERT_EQ(row.entries.size(), 2u);
  orlo::MailEntry* mail = panel->Notifications().mailEntry();
  EXPECT_EQ(mail->newSms, 2u);
  EXPECT_EQ(mail->newEmail, 3u);
  // Acting on the entry marks both message counts as seen, so the frame drops from 2 to 1 and the
  // next collection holds the missed call alone.
  mail->Act();
  EXPECT_EQ(Button().Frame(), 1) << "the missed call is still new";
  ASSERT_TRUE(WaitUntil([] { return StartedCount(L"tmail.exe") == 1; }, 10s));
  // The fallback "(none)" tells a program that left no arguments value from one started with an
  // empty argument string, which is expected here.
  EXPECT_EQ(StartedArguments(L"tmail.exe").value_or(L"(none)"), L"");

  const orlo::NewMessageRow after = orlo::CollectNewMessages(*panel);
  ASSERT_EQ(after.entries.size(), 1u);
  EXPECT_EQ(after.entries[0], panel->Notifications().missedCallEntry());
}

TEST_F(NotificationsOnDevice, NothingNewGivesNoRow) {
  MakePanel();
  const orlo::NewMessageRow row = orlo::CollectNewMessages(*panel);
  EXPECT_FALSE(row.shown);
  EXPECT_TRUE(row.entries.empty());
}

TEST_F(NotificationsOnDevice, WithoutANotificationButtonTheCountsAreReadAndNothingElseHappens) {
  auto& buttons = common::GetSettings().barButtons;
  // Done before MakePanel, so the panel never has the button. The change is to the settings in
  // memory, which TearDown drops.
  std::erase_if(buttons, [](const auto& b) { return b->identifier == common::kNotificationButtonId; });
  MakePanel();
  Devctl(L"sms 4");
  Devctl(L"missed on");
  // No frame can be waited for without a button, so the test gives the registry watches a full
  // second to report.
  WaitUntil([] { return false; }, 1s);
  EXPECT_EQ(orlo::FindNotificationButton(), nullptr);
  EXPECT_FALSE(orlo::CollectNewMessages(*panel).shown);
  EXPECT_EQ(PhoneStatus(), kPhoneMissedCall) << "nothing clears the bit";
}

// The panel remembers 2 from its creation. The hold raised the old button's baseline to 3, but
// that button goes with the settings; the new one begins at 2 again, so a count of 3 shows frame
// 0.
TEST_F(NotificationsOnDevice, AReloadStartsTheNewButtonFromTheCountsSeenAtAttach) {
  Devctl(L"sms 2");
  MakePanel();
  Devctl(L"sms 3");
  ASSERT_TRUE(WaitForFrame(0));
  Hold(ButtonMiddle());
  ASSERT_FALSE(Button().visible);
  common::DestroySettings();
  panel->LayOut();
  EXPECT_EQ(Button().seenSms, 2u);
  EXPECT_EQ(Button().sms, 3u);
  EXPECT_EQ(Button().Frame(), 0);
}

// The device shell names the active application as a program comes
// forward; the watch refreshes the panel's tasks at once. The panel's own
// timer is stopped, so nothing else can.
TEST_F(NotificationsOnDevice, AProgramThatComesForwardShowsItsIconHighlightedAtOnce) {
  const wchar_t exefile[] = L"exefile";
  // The size is in bytes and includes the closing zero, as REG_SZ data should: 8 characters make
  // 16 bytes.
  RegSetKeyValueW(HKEY_CLASSES_ROOT, L".exe", nullptr, REG_SZ, exefile, sizeof(exefile));
  MakePanel();
  KillTimer(panel->window(), orlo::kTaskPanelTimer);
  // Starting with no slots lets the highlight check below take slot 0 for the new program.
  ASSERT_TRUE(panel->Slots().empty()) << testing_device::DescribeWindows();
  DeviceProcess notes = device->StartSample(L"notes");
  HWND window = notes.WaitForWindow();
  ASSERT_NE(window, nullptr);
  const auto shown = [&] {
    for (const auto& slot : panel->Slots())
      if (panel->Tasks().tasks()[slot.entry].window == window) return true;
    return false;
  };
  // Taken after the window exists, so the program's own start-up time does not count against the
  // limit at the end.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitUntil(shown, 3s)) << "the icon waited for a timer";
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, 3s));
  const auto highlighted = [&] {
    const auto slots = panel->Slots();
    if (slots.empty()) return false;
    const int icon = GetSystemMetrics(SM_CYSMICON);
    // Probes one pixel left of an icon centred in the slot, where the background shows. For a slot
    // at x 0 that is 22 wide with a 16 pixel icon, this is (22 - 16) / 2 - 1 = 2, while the icon
    // begins at 3.
    POINT probe{slots[0].x + (slots[0].width - icon) / 2 - 1, 1};
    ClientToScreen(panel->window(), &probe);
    ScreenGrab grab({probe.x, probe.y, probe.x + 1, probe.y + 1});
    return grab.at(probe.x, probe.y) == skin->TaskBackgroundColor();
  };
  EXPECT_TRUE(WaitUntil(highlighted, 3s)) << "the highlight waited for a timer";
  // The single waits allow 3 seconds each; this bounds them together.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3500ms);
}

}  // namespace
