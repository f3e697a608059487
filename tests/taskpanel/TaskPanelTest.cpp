// The task panel on a booted device, made in the test process over the
// device shell's taskbar: the programs' icons in their slots, the
// foreground highlight, shared slots with their number, taps that bring a
// task forward, holds that close it or push it back, fixed slots, the close
// commands and the buttons' actions; screenshots of the bar.
#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <memory>
#include <string>

#include "PanelTesting.h"
#include "bar/commands/ActionExecutor.h"
#include "bar/popup/PopupHost.h"
#include "bar/taskpopup/TaskPopup.h"
#include "bar/tasks/TaskList.h"
#include "bar/items/TaskPanel.h"
#include "common/BarMessages.h"
#include "common/image/ImageLoader.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "common/appearance/Skin.h"
#include "platform/SpecialFolders.h"
#include "support/DeviceHarness.h"
#include "support/DeviceSuite.h"
#include "tasks/TaskTesting.h"

namespace {

using namespace std::chrono_literals;
using orlo::TaskPanel;
using orlo::TaskSlot;
using taskpanel_test::Drain;
using taskpanel_test::IconShownAt;
using taskpanel_test::ScreenGrab;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

// Drives a real TaskPanel over a booted device and checks it from two sides: the slot and button
// layout it reports, and the pixels the screen shows. The fixture resets settings, skin and hold
// time before a test; the test then starts sample programs, brings one forward and makes the panel
// last, so its first picture already shows them. Input arrives as window messages that have to be
// served before a result can be seen. A slot names its task by an index into the panel's list, so
// slots taken before a refresh may name another task after it.
constexpr DWORD kHoldTimeMs = 300;

// One side of the square small icon. Slot widths build on it: an icon of 16 gives a narrowest slot
// of 16 + 4 = 20 pixels.
int Icon() { return GetSystemMetrics(SM_CYSMICON); }

// Walks down the z-order from the upper window. The search starts one step below it, so a window
// is not below itself, and reaching the end of the chain means false.
bool Below(HWND lower, HWND upper) {
  for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
    if (w == lower) return true;
  return false;
}

class PanelOnDevice : public testing_device::DeviceSuite {
 protected:
  // The registry value goes in before the base class's set-up, so that whatever starts there
  // already finds the association.
  static void SetUpTestSuite() {
    UseProgramFileIcons();
    DeviceSuite::SetUpTestSuite();
  }

  // The shell gives a program file its own icon through the association of
  // ".exe" with "exefile" (whose icon is "%1", the file itself). The
  // device's registry lacks that association, so every program would show
  // the same plain document icon.
  static void UseProgramFileIcons() {
    const wchar_t value[] = L"exefile";
    // The null name writes the key's default value. The size is in bytes and includes the
    // terminator, as REG_SZ expects: 8 characters of 2 bytes, 16 in all.
    RegSetKeyValueW(HKEY_CLASSES_ROOT, L".exe", nullptr, REG_SZ, value, sizeof(value));
  }

  // A failed ASSERT here keeps the test body from running, but TearDown still runs, so it has to
  // cope with a panel that was never made.
  void SetUp() override {
    ASSERT_TRUE(device->ok()) << "the device shell did not boot";
    common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
    common::GetLangTable().instance = GetModuleHandleW(nullptr);
    tasks_test::WriteIgnoreFile({});
    // The device has no settings file: every test starts from the built-in
    // settings (a start button on the left, the hidden built-in buttons).
    common::DestroySettings();
    // Fetched after the settings were dropped. The pointer is borrowed and ends with DestroySkin
    // in TearDown.
    skin = &common::GetSkin();
    skin->LoadTheme(L"default.csm");
    skin->ResetBackgrounds();
    skin->BuildBackgrounds();
    taskpanel_test::SetHoldTime(kHoldTimeMs);
  }

  // The panel goes first: it was handed the skin, and its layout points at the buttons the
  // settings own, so both have to outlive it.
  void TearDown() override {
    panel.reset();
    orlo::DestroyPopupHost();
    common::DestroySkin();
    common::DestroySettings();
    taskpanel_test::SetHoldTime(0);
  }

  // The caller keeps the process object so that it can later ask whether the program still runs or
  // wait for its exit. Tests treat a null window as a failed start.
  static HWND Start(DeviceProcess& process, const std::wstring& name, const std::wstring& args = L"") {
    return device->StartSampleWindow(process, name, args, true);
  }

  // A failure is recorded without ending the test, so the checks that follow still run and report.
  static void Forward(HWND window) { EXPECT_TRUE(testing_device::BringForward(window)); }

  // The panel at the settings' rectangle, painted.
  TaskPanel& MakePanel() {
    panel = std::make_unique<TaskPanel>();
    // Read from the settings at this moment, so a test that changes options or buttons for its
    // first picture does so before calling MakePanel.
    const RECT rect = common::GetSettings().barOptions->taskPanel.rect;
    EXPECT_TRUE(panel->Create(GetModuleHandleW(nullptr), true, rect));
    panel->AttachSkin(skin);
    Show();
    return *panel;
  }

  // Paints what is due and serves messages a little longer: a new window's
  // first picture can be lost before the display has mapped it.
  void Show() {
    InvalidateRect(panel->window(), nullptr, FALSE);
    UpdateWindow(panel->window());
    // The condition never holds, which makes this a fixed wait of 400 ms; its false result means
    // nothing and is ignored.
    WaitUntil([] { return false; }, 400ms);
  }

  // Reads the tasks again and then repaints. The order matters, since a repaint alone would draw
  // the former list and highlight.
  void Refresh() {
    orlo::RefreshTasks(panel->Tasks());
    Show();
  }

  // A client rectangle starts at 0,0, so its right and bottom are the width and height.
  SIZE PanelSize() const {
    RECT client{};
    GetClientRect(panel->window(), &client);
    return {client.right, client.bottom};
  }

  // The point is passed by value, so the conversion changes a copy and the caller's client point
  // stays as it was.
  POINT ToScreen(POINT client) const {
    ClientToScreen(panel->window(), &client);
    return client;
  }

  // Where a slot's icon is drawn: centred in the slot, a little below the
  // panel's middle.
  POINT IconOrigin(const TaskSlot& slot) const {
    // With a 16 pixel icon, a slot at x 40 that is 60 wide and a panel 26 high, the icon starts at
    // x 40 + 44 / 2 = 62 and y 6 / 2 + 2 = 5.
    return {slot.x + (slot.width - Icon()) / 2, ((PanelSize().cy - Icon()) - 4) / 2 + 2};
  }
  POINT Middle(const TaskSlot& slot) const { return {slot.x + slot.width / 2, PanelSize().cy / 2}; }

  // The slot must come from the list as it stands now, because its entry is an index that is
  // looked up afresh here.
  HICON IconOf(const TaskSlot& slot) const { return orlo::PanelIcon(panel->Tasks().tasks()[slot.entry]); }
  HWND WindowOf(const TaskSlot& slot) const { return panel->Tasks().tasks()[slot.entry].window; }

  // Icon and slot are separate arguments so that a test can also look for one program's icon in
  // another program's slot.
  double Shown(HICON icon, const TaskSlot& slot) const { return IconShownAt(icon, ToScreen(IconOrigin(slot))); }

  // Whether the slot's highlight column (just left of its icon) shows the
  // highlight colour.
  bool Highlighted(const TaskSlot& slot) const {
    // Even the narrowest slot has room for this probe: 20 wide with a 16 pixel icon, the icon
    // starts 2 pixels in and the probe sits 1 pixel in. The grab is a single pixel, compared for
    // the exact colour.
    POINT probe = ToScreen({IconOrigin(slot).x - 1, 1});
    ScreenGrab grab({probe.x, probe.y, probe.x + 1, probe.y + 1});
    return grab.at(probe.x, probe.y) == skin->TaskBackgroundColor();
  }

  void Tap(POINT client) { taskpanel_test::TapWindow(panel->window(), client); }

  void Hold(POINT client) { taskpanel_test::HoldWindow(panel->window(), client); }

  common::Skin* skin = nullptr;
  // Null until MakePanel. Tests that need a second panel drop the first one themselves.
  std::unique_ptr<TaskPanel> panel;
};

TEST_F(PanelOnDevice, TheProgramsIconsFollowTheEnumerationOrderWithTheForegroundHighlighted) {
  DeviceProcess notes, tasks, calculator;
  HWND windows[] = {Start(notes, L"notes"), Start(tasks, L"tasks"), Start(calculator, L"calculator")};
  for (HWND w : windows) ASSERT_NE(w, nullptr);
  Forward(windows[2]);
  std::vector<HWND> expected;
  // Filtering the whole enumeration keeps its order and leaves out windows that are not the
  // samples, so the expectation does not depend on the order in which they were started.
  for (HWND w : testing_device::EnumerationOrder())
    if (std::find(std::begin(windows), std::end(windows), w) != std::end(windows)) expected.push_back(w);

  MakePanel();
  const auto slots = panel->Slots();
  ASSERT_EQ(slots.size(), 3u) << testing_device::DescribeWindows();
  const auto buttons = panel->Buttons();
  ASSERT_FALSE(buttons.buttons.empty());
  const int start = buttons.buttons[0].rect.right - buttons.buttons[0].rect.left;
  EXPECT_EQ(buttons.leftWidth, start) << "only the start button is on the left";
  EXPECT_EQ(buttons.rightWidth, 0);
  // The free width is split evenly but never below the narrowest slot. A panel 240 wide with a
  // start button of 30 gives (240 - 30) / 3 = 70, well above 20.
  const int width = std::max(Icon() + 4, static_cast<int>(PanelSize().cx - start) / 3);
  for (size_t i = 0; i < slots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(WindowOf(slots[i]), expected[i]) << "slot order is the enumeration order";
    EXPECT_EQ(slots[i].x, start + static_cast<int>(i) * width);
    EXPECT_EQ(slots[i].width, width);
    EXPECT_EQ(slots[i].windows, 1);
    // Each icon is looked for in each slot. Different icons can agree in some pixels, so a wrong
    // one is allowed a share below 0.7 while the right one has to pass 0.9.
    for (size_t j = 0; j < slots.size(); ++j) {
      double shown = Shown(IconOf(slots[j]), slots[i]);
      if (i == j) {
        EXPECT_GT(shown, 0.9) << "its icon is drawn in its slot";
      } else {
        EXPECT_LT(shown, 0.7) << "another program's icon is in slot " << i;
      }
    }
    // Comparing the two truth values checks both directions: the front task must be highlighted
    // and the others must not.
    EXPECT_EQ(Highlighted(slots[i]), WindowOf(slots[i]) == windows[2]) << "only the foreground task is highlighted";
  }

  // Another task comes forward: the refresh repaints and the highlight moves.
  Forward(windows[0]);
  Refresh();
  // The slots are fetched again because the refresh may have put the tasks in another order.
  for (const TaskSlot& slot : panel->Slots()) EXPECT_EQ(Highlighted(slot), WindowOf(slot) == windows[0]);
}

TEST_F(PanelOnDevice, ThreeWindowsOfOneProgramShareOneSlotWithTheirNumber) {
  DeviceProcess notes;
  HWND notesWindow = Start(notes, L"notes");
  ASSERT_NE(notesWindow, nullptr);
  // These three windows belong to the test process itself, so their shared slot can be found by
  // the current process id.
  tasks_test::TestWindow a(L"Shared one"), b(L"Shared two"), c(L"Shared three");
  Forward(notesWindow);

  MakePanel();
  const auto slots = panel->Slots();
  ASSERT_EQ(slots.size(), 2u) << "one slot for the three windows, one for the sample";
  auto shared = std::find_if(slots.begin(), slots.end(),
                             [](const TaskSlot& s) { return s.processId == GetCurrentProcessId(); });
  ASSERT_NE(shared, slots.end());
  EXPECT_EQ(shared->windows, 3);
  // With exactly two slots, the one that is not shared must be the sample's.
  const TaskSlot& single = shared == slots.begin() ? slots[1] : slots[0];
  EXPECT_EQ(single.windows, 1);
  // The limit is lower than the 0.9 used elsewhere, to leave room for pixels the number may cover.
  EXPECT_GT(Shown(IconOf(*shared), *shared), 0.6) << "the icon shows under its number";

  // The number: white text with a black shadow in the bar's text font along
  // the slot's bottom, below the icon; a slot of one window has none.
  auto numberArea = [&](const TaskSlot& slot) {
    POINT origin = IconOrigin(slot);
    // For an icon of 16 drawn at 62,5 in a panel 26 high, the area runs from 66,21 to 94,26 in
    // client coordinates: the strip under the icon, stretching past its right edge.
    POINT from = ToScreen({origin.x + 4, origin.y + Icon()});
    POINT to = ToScreen({origin.x + 2 * Icon(), PanelSize().cy});
    return RECT{from.x, from.y, to.x, to.y};
  };
  RECT sharedArea = numberArea(*shared), singleArea = numberArea(single);
  // One grab serves both areas, so they are compared as of the same moment. It holds them
  // completely as long as the panel starts no more than 10 rows from the top of the screen.
  ScreenGrab grab({0, 0, GetSystemMetrics(SM_CXSCREEN), PanelSize().cy + 10});
  EXPECT_GT(grab.Count(sharedArea, RGB(255, 255, 255)), 0) << "the number's white";
  EXPECT_GT(grab.Count(sharedArea, RGB(0, 0, 0)), 0) << "the number's shadow";
  // The sample is in front here, so this slot is highlighted; the check also relies on the
  // highlight not being white.
  EXPECT_EQ(grab.Count(singleArea, RGB(255, 255, 255)), 0);

  // Highlighted while any of the three is in front.
  Forward(b.get());
  Refresh();
  for (const TaskSlot& slot : panel->Slots()) EXPECT_EQ(Highlighted(slot), slot.processId == GetCurrentProcessId());

  // A tap on the shared slot activates none of its windows: it lists them.
  Forward(notesWindow);
  for (const TaskSlot& slot : panel->Slots())
    if (slot.windows == 3) Tap(Middle(slot));
  // Nothing is expected to happen, so there is no event to wait for; a wrong activation gets 300
  // ms to show itself.
  WaitUntil([] { return false; }, 300ms);
  for (HWND w : {a.get(), b.get(), c.get()}) EXPECT_NE(GetForegroundWindow(), w);
  EXPECT_TRUE(a.received().empty() && b.received().empty() && c.received().empty());
  ASSERT_NE(panel->TaskPopup(), nullptr) << "the list of its windows";
  EXPECT_EQ(orlo::TaskListOf(*panel->TaskPopup())->GetRowCount(), 3);
  // Closed here because the three listed windows are destroyed at the end of this body, before
  // TearDown takes down the popup host.
  orlo::CloseOpenPopup();
}

TEST_F(PanelOnDevice, ATaskWithoutIconOrHiddenByItsExceptionTakesNoSlot) {
  // A copy of a sample named like the messaging program takes the icon of a
  // shortcut named like its window; there is none for "Calendar".
  const std::wstring program = L"C:\\Program Files\\Samples\\poutlook.exe";
  // FALSE lets the copy replace one left by an earlier run.
  ASSERT_TRUE(CopyFileW(L"C:\\Program Files\\Samples\\notes.exe", program.c_str(), FALSE));
  tasks_test::WriteIgnoreFile({L"\"calculator.exe\",\"6\""});  // in the popup and closable, not on the panel
  DeviceProcess notes, calendar, calculator, tasks;
  HWND notesWindow = Start(notes, L"notes");
  calendar = DeviceProcess::Start(program, L"--title Calendar");
  HWND calendarWindow = calendar.WaitForWindow();
  HWND calculatorWindow = Start(calculator, L"calculator");
  HWND tasksWindow = Start(tasks, L"tasks");
  ASSERT_TRUE(notesWindow && calendarWindow && calculatorWindow && tasksWindow);
  Forward(notesWindow);

  MakePanel();
  // Finding both windows in the task list shows that their missing slots come from the panel's own
  // choice and not from the list having dropped them.
  ASSERT_NE(panel->Tasks().tasks().Find(calendarWindow), nullptr) << "still a task";
  ASSERT_NE(panel->Tasks().tasks().Find(calculatorWindow), nullptr) << "still a task";
  const auto slots = panel->Slots();
  ASSERT_EQ(slots.size(), 2u);
  // Entries count tasks without a slot too, so an entry can be larger than the slot's position. If
  // neither slot matched, the next assertion would catch the wrong pick.
  const int index = panel->Tasks().tasks().IndexOf(tasksWindow);
  const TaskSlot& last = slots[0].entry == static_cast<size_t>(index) ? slots[0] : slots[1];
  ASSERT_EQ(WindowOf(last), tasksWindow);
  EXPECT_GT(Shown(IconOf(last), last), 0.9) << "the icons after it moved up";

  // Taps reach the task whose icon is shown.
  for (const TaskSlot& slot : slots) {
    // The other window is brought forward first; otherwise a tap that did nothing would pass
    // whenever its target was already in front.
    HWND other = WindowOf(slot) == notesWindow ? tasksWindow : notesWindow;
    Forward(other);
    Tap(Middle(slot));
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == WindowOf(slot); }, 3s))
        << testing_device::WindowText(WindowOf(slot)) << " did not come forward";
  }
  // A tap past the last slot reaches nothing.
  POINT past{slots.back().x + slots.back().width + 1, PanelSize().cy / 2};
  if (past.x < PanelSize().cx) {
    EXPECT_EQ(panel->TaskAt(past), nullptr);
  }
}

TEST_F(PanelOnDevice, ATapActivatesOnlyWhenItEndsOnTheIconItBeganOn) {
  DeviceProcess notes, tasks;
  HWND notesWindow = Start(notes, L"notes"), tasksWindow = Start(tasks, L"tasks");
  ASSERT_TRUE(notesWindow && tasksWindow);
  Forward(tasksWindow);
  MakePanel();
  const auto slots = panel->Slots();
  ASSERT_EQ(slots.size(), 2u);
  const TaskSlot& notesSlot = WindowOf(slots[0]) == notesWindow ? slots[0] : slots[1];
  const TaskSlot& tasksSlot = &notesSlot == &slots[0] ? slots[1] : slots[0];

  // Press and release are both queued before either is handled, so the pair is not stretched into
  // a hold. The release carries the other slot's middle.
  PostMessageW(panel->window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Middle(notesSlot).x, Middle(notesSlot).y));
  PostMessageW(panel->window(), WM_LBUTTONUP, 0, MAKELPARAM(Middle(tasksSlot).x, Middle(tasksSlot).y));
  Drain();
  WaitUntil([] { return false; }, 300ms);
  EXPECT_EQ(GetForegroundWindow(), tasksWindow) << "a press moved to another icon activates nothing";

  // The counterpart: the same icon does react when press and release both land on it, so the
  // earlier silence was due to the move.
  Tap(Middle(notesSlot));
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == notesWindow; }, 3s));
  Refresh();
  // The slots date from before the refresh and only their position is used, so this relies on both
  // tasks keeping their places in the list.
  EXPECT_TRUE(Highlighted(notesSlot));
  EXPECT_FALSE(Highlighted(tasksSlot));
}

TEST_F(PanelOnDevice, HoldingAnIconClosesItsTaskByItsProgramsMethod) {
  // One way of closing per row: the sample to start, its arguments and the exception line that
  // selects the method, if it needs one.
  struct Case {
    const wchar_t* sample;
    const wchar_t* args;
    const wchar_t* exception;  // "" for none
  } cases[] = {
      {L"notes", L"", L""},                                        // WM_CLOSE
      {L"tasks", L"", L"\"Samples\\tasks.exe\",\"23\""},           // shown, closable, hard: WM_QUIT
      {L"reminder", L"--dialog --ok", L""},                        // its OK command
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.sample));
    // The file is rewritten in every pass, with no lines when the string is empty, so the
    // exception of one case does not reach the next.
    tasks_test::WriteIgnoreFile(*c.exception ? std::vector<std::wstring>{c.exception} : std::vector<std::wstring>{});
    DeviceProcess other, held;
    HWND otherWindow = Start(other, L"calculator");
    HWND window = Start(held, c.sample, c.args);
    ASSERT_TRUE(otherWindow && window);
    // Another program is in front, so the hold has to close a background task and cannot succeed
    // by simply closing the foreground one.
    Forward(otherWindow);
    MakePanel();
    const auto slots = panel->Slots();
    auto slot = std::find_if(slots.begin(), slots.end(), [&](const TaskSlot& s) { return WindowOf(s) == window; });
    ASSERT_NE(slot, slots.end());
    // The point is worked out before the hold, while the slot's task still exists.
    const POINT at = Middle(*slot);

    Hold(at);
    EXPECT_TRUE(held.WaitForExit()) << "the held task was closed";
    EXPECT_NE(GetForegroundWindow(), window);
    EXPECT_TRUE(other.running()) << "only the held task";
    // The window is waited for as well as the process, because a refresh that still met the window
    // could list it again.
    WaitUntil([&] { return !IsWindow(window); }, 3s);
    Refresh();
    EXPECT_EQ(panel->Tasks().tasks().Find(window), nullptr);
    EXPECT_EQ(panel->Slots().size(), 1u);
    // Dropped before the next pass, since MakePanel builds the new panel before its assignment
    // releases an old one.
    panel.reset();
  }
}

TEST_F(PanelOnDevice, HoldingATaskThatMayNotBeClosedPushesItBack) {
  tasks_test::WriteIgnoreFile({L"\"calculator.exe\",\"3\""});  // shown everywhere, never closed
  DeviceProcess notes, calculator;
  HWND notesWindow = Start(notes, L"notes");
  HWND calculatorWindow = Start(calculator, L"calculator");
  ASSERT_TRUE(notesWindow && calculatorWindow);
  Forward(calculatorWindow);
  // Confirms the starting order, so that the reversed order after the hold can be credited to the
  // hold.
  ASSERT_TRUE(Below(notesWindow, calculatorWindow));
  MakePanel();
  const auto slots = panel->Slots();
  auto slot =
      std::find_if(slots.begin(), slots.end(), [&](const TaskSlot& s) { return WindowOf(s) == calculatorWindow; });
  ASSERT_NE(slot, slots.end());

  Hold(Middle(*slot));
  EXPECT_TRUE(WaitUntil([&] { return Below(calculatorWindow, notesWindow); }, 3s))
      << "pushed to the back\n" << testing_device::DescribeWindows();
  // Waits a full second for an exit that must not come; the next check rules out that the window
  // was merely hidden.
  EXPECT_FALSE(calculator.WaitForExit(1s));
  EXPECT_TRUE(IsWindowVisible(calculatorWindow));
  EXPECT_TRUE(notes.running());
}

TEST_F(PanelOnDevice, FixedSlotsAreOneSmallIconWide) {
  DeviceProcess notes, tasks, calculator;
  HWND windows[] = {Start(notes, L"notes"), Start(tasks, L"tasks"), Start(calculator, L"calculator")};
  for (HWND w : windows) ASSERT_NE(w, nullptr);
  Forward(windows[0]);
  common::GetSettings().barOptions->taskPanel.options |= kTaskOptionFixedSlots;
  MakePanel();
  const auto slots = panel->Slots();
  ASSERT_EQ(slots.size(), 3u);
  const int left = panel->Buttons().leftWidth;
  for (size_t i = 0; i < slots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(slots[i].width, Icon() + 4);
    // With 30 pixels of buttons and a 16 pixel icon, the slots start at 30, 50 and 70.
    EXPECT_EQ(slots[i].x, left + static_cast<int>(i) * (Icon() + 4));
    EXPECT_GT(Shown(IconOf(slots[i]), slots[i]), 0.9);
  }
  // Hit testing counts the narrow slots too; past them is nothing.
  HWND third = WindowOf(slots[2]);
  // Picks a window other than the third, whichever place the enumeration gave it, so the tap has
  // something to change.
  Forward(windows[0] == third ? windows[1] : windows[0]);
  Tap(Middle(slots[2]));
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == third; }, 3s));
  // In the same example the three slots end at 90 and the probe is at 91.
  EXPECT_EQ(panel->TaskAt({left + 3 * (Icon() + 4) + 1, PanelSize().cy / 2}), nullptr);

  // Without the option the slots share the free width.
  common::GetSettings().barOptions->taskPanel.options &= ~kTaskOptionFixedSlots;
  // No layout call lies between the option change and this reading, so Slots has to take the
  // option from the settings each time it is asked.
  EXPECT_EQ(panel->Slots()[0].width, std::max(Icon() + 4, static_cast<int>(PanelSize().cx - left) / 3));
}

TEST_F(PanelOnDevice, CloseAllOthersSparesTheForegroundAndCloseAllTheRest) {
  tasks_test::WriteIgnoreFile({L"\"tasks.exe\",\"3\""});  // may not be closed
  DeviceProcess notes, tasks, calculator;
  HWND notesWindow = Start(notes, L"notes");
  HWND tasksWindow = Start(tasks, L"tasks");
  HWND calculatorWindow = Start(calculator, L"calculator");
  ASSERT_TRUE(notesWindow && tasksWindow && calculatorWindow);
  Forward(calculatorWindow);
  MakePanel();

  PostMessageW(panel->window(), WM_COMMAND, orlo::kCommandCloseOthers, 0);
  Drain();
  // The exit of notes shows that the command was carried out; only then does it mean something
  // that the other two still run.
  EXPECT_TRUE(notes.WaitForExit());
  EXPECT_FALSE(calculator.WaitForExit(1s)) << "the foreground task stays";
  EXPECT_TRUE(tasks.running()) << "its exception does not allow closing";

  // The foreground task is no longer spared, but the exception still is: tasks has to survive both
  // commands.
  PostMessageW(panel->window(), WM_COMMAND, orlo::kCommandCloseAll, 0);
  Drain();
  EXPECT_TRUE(calculator.WaitForExit());
  EXPECT_FALSE(tasks.WaitForExit(1s));
  // Both windows must be gone before the refresh, or the single slot expected below could be
  // joined by one that is just closing.
  WaitUntil([&] { return !IsWindow(calculatorWindow) && !IsWindow(notesWindow); }, 3s);
  Refresh();
  ASSERT_EQ(panel->Slots().size(), 1u);
  EXPECT_EQ(WindowOf(panel->Slots()[0]), tasksWindow);
}

TEST_F(PanelOnDevice, AButtonRunsItsTapActionOnATapAndItsHoldActionOnAHold) {
  // Stands in for the bar's window for the whole test, so that a message posted by an action is
  // noted here.
  taskpanel_test::BarWindowStandIn bar;
  ASSERT_NE(bar.get(), nullptr);
  DeviceProcess notes;
  HWND notesWindow = Start(notes, L"notes");
  ASSERT_NE(notesWindow, nullptr);
  Forward(notesWindow);
  // A reference into the settings' own button. The panel hands out pointers to the same object,
  // which is why the hit test below can compare addresses.
  auto& start = *common::GetSettings().barButtons.front();
  ASSERT_EQ(start.name, L"Startmenu");
  start.tapAction = orlo::kActionToday;
  start.holdAction = orlo::kActionStartMenu;
  MakePanel();
  const RECT button = panel->Buttons().buttons.front().rect;
  const POINT middle{(button.left + button.right) / 2, PanelSize().cy / 2};
  ASSERT_EQ(panel->ButtonAt(middle), &start);

  Tap(middle);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == device->today(); }, 3s)) << "kind 1: the Today screen";
  EXPECT_TRUE(bar.received().empty()) << "the hold action did not run";

  // Puts the sample back in front, so that a tap action run by mistake would show up as the Today
  // screen coming forward again.
  Forward(notesWindow);
  Hold(middle);
  WaitUntil([&] { return !bar.received().empty(); }, 2s);
  // The whole list is compared, so a second or a different message received by now would fail as
  // well.
  EXPECT_EQ(bar.received(), std::vector<UINT>{BARMSG_START_MENU}) << "kind 2 posts the start menu message, once";
  EXPECT_EQ(GetForegroundWindow(), notesWindow) << "the release after the hold ran no tap";
}

TEST_F(PanelOnDevice, ButtonGroupsAndTheirHitTesting) {
  auto& buttons = common::GetSettings().barButtons;
  auto right = std::make_unique<common::BarButton>();
  right->rightGroup = true;
  right->name = L"Home";
  right->imageName = L"home24x24.png";
  right->tapAction = orlo::kActionToday;
  auto bare = std::make_unique<common::BarButton>();
  bare->name = L"No image";
  // Taken before the move: the settings become the owner, but the objects keep their addresses.
  const common::BarButton* rightButton = right.get();
  const common::BarButton* bareButton = bare.get();
  // The list becomes start, right, bare, followed by the hidden built-in buttons. The layout puts
  // the left group first, so it reports start, bare, right.
  buttons.insert(buttons.begin() + 1, std::move(right));
  buttons.insert(buttons.begin() + 2, std::move(bare));
  DeviceProcess notes;
  HWND notesWindow = Start(notes, L"notes");
  ASSERT_NE(notesWindow, nullptr);
  MakePanel();

  const SIZE size = PanelSize();
  const auto layout = panel->Buttons();
  ASSERT_EQ(layout.buttons.size(), 3u) << "the built-in buttons are hidden";
  const RECT start = layout.buttons[0].rect, bareRect = layout.buttons[1].rect, rightRect = layout.buttons[2].rect;
  EXPECT_EQ(layout.buttons[1].button, bareButton);
  EXPECT_EQ(layout.buttons[2].button, rightButton);
  EXPECT_EQ(start.left, 0);
  EXPECT_EQ(bareRect.left, start.right) << "the left group in list order";
  EXPECT_EQ(bareRect.right - bareRect.left, GetSystemMetrics(SM_CXSMICON)) << "no image: a small icon's width";
  EXPECT_EQ(layout.leftWidth, bareRect.right);
  EXPECT_EQ(rightRect.right, size.cx) << "the right group ends at the panel's right edge";
  EXPECT_EQ(layout.rightWidth, rightRect.right - rightRect.left);
  // A button 24 high in a panel 26 high starts at row 1.
  EXPECT_EQ(rightRect.top, (size.cy - (rightRect.bottom - rightRect.top)) / 2) << "centred vertically";
  const auto slots = panel->Slots();
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(slots[0].x, layout.leftWidth);
  // The only slot takes all the width between the two groups.
  EXPECT_EQ(slots[0].width, static_cast<int>(size.cx - layout.leftWidth - layout.rightWidth));

  const int y = size.cy / 2;
  EXPECT_EQ(panel->ButtonAt({bareRect.left, y}), bareButton);
  // A button's left edge counts and its right edge does not, while the hit area reaches below the
  // panel: at a height of 26, row 28 still hits and row 29 misses.
  EXPECT_EQ(panel->ButtonAt({bareRect.right - 1, size.cy + 2}), bareButton) << "2 pixels below still hit";
  EXPECT_EQ(panel->ButtonAt({bareRect.right - 1, size.cy + 3}), nullptr);
  EXPECT_EQ(panel->ButtonAt({bareRect.right, y}), nullptr) << "the task area";
  EXPECT_EQ(panel->ButtonAt({size.cx - 1, y}), rightButton);
  EXPECT_EQ(panel->ButtonAt({rightRect.left, y}), rightButton);
  EXPECT_EQ(panel->ButtonAt({rightRect.left - 1, y}), nullptr);

  Tap({size.cx - 2, y});
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == device->today(); }, 3s));

  // A reload makes new buttons: the panel lays out the new ones.
  common::DestroySettings();
  // Destroying the settings freed the buttons behind rightButton and bareButton, so neither may be
  // used from here on. LayOut runs before Show, so the paint meets the new buttons.
  panel->LayOut();
  Show();
  EXPECT_EQ(panel->Buttons().buttons.size(), 1u);
  EXPECT_EQ(panel->Buttons().rightWidth, 0);
  EXPECT_EQ(panel->Slots()[0].width, static_cast<int>(size.cx - panel->Buttons().leftWidth));
}

TEST_F(PanelOnDevice, TheListFollowsTheProgramsOnTapRefreshMessageAndTimer) {
  DeviceProcess notes, tasks, calculator;
  ASSERT_NE(Start(notes, L"notes"), nullptr);
  MakePanel();
  ASSERT_EQ(panel->Slots().size(), 1u);

  ASSERT_NE(Start(tasks, L"tasks"), nullptr);
  // Called directly, so the list is up to date as soon as the call returns and no messages need
  // serving.
  panel->Tap(panel->window(), 1, 1);  // as bar message 11024 does
  EXPECT_EQ(panel->Slots().size(), 2u);

  ASSERT_NE(Start(calculator, L"calculator"), nullptr);
  PostMessageW(panel->window(), PANELMSG_REFRESH_TASKS, 0, 0);
  Drain();
  EXPECT_EQ(panel->Slots().size(), 3u);

  // The program is closed without the panel's help and no refresh is asked for, which leaves the
  // timer to notice it.
  PostMessageW(calculator.WaitForWindow(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(calculator.WaitForExit());
  // 12 seconds leave room for about three timer periods, so one slow refresh does not fail the
  // test.
  EXPECT_TRUE(WaitUntil([&] { return panel->Slots().size() == 2u; }, 12s)) << "timer 200 refreshes every 4 s";
}

TEST_F(PanelOnDevice, ScreenshotOfTheBarWithFiveTasks) {
  DeviceProcess samples[5];
  // Notes runs twice as two processes, and five slots are expected: windows of separate processes
  // do not share a slot even when their program file is the same.
  const std::pair<const wchar_t*, const wchar_t*> programs[] = {
      {L"notes", L""}, {L"tasks", L""}, {L"calculator", L""}, {L"reminder", L""}, {L"notes", L"--title Journal"}};
  for (size_t i = 0; i < 5; ++i) ASSERT_NE(Start(samples[i], programs[i].first, programs[i].second), nullptr);
  // Asked of the system, so the highlight check holds whichever window really ended up in front.
  HWND front = GetForegroundWindow();  // the one started last
  MakePanel();
  const auto slots = panel->Slots();
  ASSERT_EQ(slots.size(), 5u);
  for (const TaskSlot& slot : slots) {
    EXPECT_GT(Shown(IconOf(slot), slot), 0.9);
    EXPECT_EQ(Highlighted(slot), WindowOf(slot) == front);
  }
  EXPECT_TRUE(testing_device::SaveScreenshot("taskpanel"));
}

}  // namespace
