// Task enumeration and the refresh in place on a booted device: which
// top-level windows are tasks, in what order, what each entry holds, the
// program with a window that has an OK button, icons, and the refresh's
// positions, busy flag and repaint rule.
#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <memory>
#include <set>

#include "TaskTesting.h"
#include "bar/core/AppState.h"
#include "bar/tasks/ExceptionList.h"
#include "bar/tasks/TaskList.h"
#include "common/settings/Settings.h"
#include "platform/ObjectCounts.h"
#include "platform/ProcessImage.h"
#include "platform/Shortcut.h"
#include "platform/SpecialFolders.h"
#include "support/DeviceHarness.h"
#include "support/DeviceSuite.h"

namespace {

using platform::IconAlive;

using namespace std::chrono_literals;
using orlo::TaskList;
using orlo::TaskTracker;
using tasks_test::TestWindow;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

// Extended style bit for an OK button. A window that has it can take the place of its program's
// other windows in the list.
constexpr DWORD kOkButton = 0x80000000UL;

// Takes the window handles in list order, so that two lists can be compared for content and order
// at once.
std::vector<HWND> WindowsOf(const TaskList& list) {
  std::vector<HWND> windows;
  for (size_t i = 0; i < list.size(); ++i) windows.push_back(list[i].window);
  return windows;
}

bool Lists(const TaskList& list, HWND window) { return list.Find(window) != nullptr; }

// The tests share the device of the suite and change process-wide settings, so SetUp puts back the
// small icons each time. A test that turns on big icons needs no clean-up of its own for the tests
// after it.
class TaskListOnDevice : public testing_device::DeviceSuite {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device->ok()) << "the device shell did not boot";
    tasks_test::UseFreshProgramFolder();
    // Small icons unless a test asks for big ones (the built-in settings do).
    common::GetSettings().barOptions->Options &= ~kOptionBigMenuIcons;
  }

  // Starts a sample and waits for its window.
  static HWND Start(DeviceProcess& process, const std::wstring& name, const std::wstring& args = L"") {
    return device->StartSampleWindow(process, name, args);
  }

};

// Each window below breaks one condition, while Plain and Parent meet them all. Parent also shows
// that having a child or being a parent doesn't cost a window its place.
TEST_F(TaskListOnDevice, OnlyVisibleUnownedTitledApplicationWindowsAreTasks) {
  TestWindow plain(L"Plain");
  // WS_POPUP without WS_VISIBLE creates a window that is never shown.
  TestWindow hidden({.title = L"Hidden", .style = WS_POPUP});
  TestWindow owned({.title = L"Owned", .owner = plain.get()});
  TestWindow untitled({.title = L""});
  TestWindow parent(L"Parent");
  // Windows takes the owner and the parent through the same argument when a window is created.
  // With WS_CHILD it is the parent, so the owner option serves here as well.
  TestWindow child({.title = L"Child", .style = WS_CHILD | WS_VISIBLE, .owner = parent.get()});
  TestWindow log({.className = L"MSCLog", .title = L"Call log"});
  TestWindow shortcuts({.className = L"MSSCut", .title = L"Shortcuts"});
  TestWindow ime({.className = L"FAKEIMEUI", .title = L"Input"});

  TaskList list = orlo::EnumerateTasks();
  EXPECT_TRUE(Lists(list, plain.get()));
  EXPECT_TRUE(Lists(list, parent.get()));
  // The last three are windows of the shell itself, which must stay out although they are visible.
  struct NotATask {
    const char* why;
    HWND window;
  } cases[] = {
      {"hidden", hidden.get()},
      {"owned", owned.get()},
      {"untitled", untitled.get()},
      {"child", child.get()},
      {"protected class MSCLog", log.get()},
      {"protected class MSSCut", shortcuts.get()},
      {"protected class FAKEIMEUI", ime.get()},
      {"system taskbar", device->taskbar()},
      {"Today screen", device->today()},
      {"input panel button", device->sipButton()},
  };
  for (const auto& c : cases) EXPECT_FALSE(Lists(list, c.window)) << c.why << "\n" << testing_device::DescribeWindows();
}

TEST_F(TaskListOnDevice, EntriesFollowTheEnumerationOrderAndDescribeTheirWindows) {
  DeviceProcess notes, tasks, calculator;
  HWND windows[] = {Start(notes, L"notes"), Start(tasks, L"tasks"), Start(calculator, L"calculator")};
  for (HWND w : windows) ASSERT_NE(w, nullptr);

  TaskList list = orlo::EnumerateTasks();
  std::vector<HWND> listed = WindowsOf(list);
  // The enumeration order is filtered down to the listed windows, so windows that are no tasks
  // don't disturb the comparison and only the order is judged.
  std::vector<HWND> expected;
  for (HWND w : testing_device::EnumerationOrder())
    if (std::find(listed.begin(), listed.end(), w) != listed.end()) expected.push_back(w);
  EXPECT_EQ(listed, expected) << "the list keeps the order of EnumWindows";

  // The process is held by reference because the table only needs its id, while the object outside
  // goes on owning the running program.
  struct Sample {
    HWND window;
    const wchar_t* title;
    const DeviceProcess& process;
    const wchar_t* path;
  } samples[] = {
      {windows[0], L"Notes", notes, L"C:\\Program Files\\Samples\\notes.exe"},
      {windows[1], L"Tasks", tasks, L"C:\\Program Files\\Samples\\tasks.exe"},
      {windows[2], L"Calculator", calculator, L"C:\\Program Files\\Samples\\calculator.exe"},
  };
  for (const auto& s : samples) {
    const orlo::TaskEntry* entry = list.Find(s.window);
    ASSERT_NE(entry, nullptr) << s.title;
    EXPECT_EQ(entry->text, s.title);
    EXPECT_EQ(entry->GetText(), s.title);
    EXPECT_EQ(entry->className, L"OrloSampleApp");
    EXPECT_EQ(entry->processId, s.process.id());
    ASSERT_TRUE(entry->command.has_value());
    // Paths are compared without regard to case, as Windows file names are.
    EXPECT_EQ(_wcsicmp(entry->command->c_str(), s.path), 0) << *entry->command;
    EXPECT_NE(entry->icon.get(), nullptr) << "the program's icon";
    // With small icons the icon field itself holds the small one, so the second field has nothing
    // to add.
    EXPECT_EQ(entry->smallIcon.get(), nullptr) << "fetched only with big icons";
    EXPECT_TRUE(entry->closable);
    EXPECT_TRUE(entry->Test()) << "a closable task draws its close mark";
    EXPECT_FALSE(entry->seen) << "a fresh list is not in the middle of a refresh";
    EXPECT_GT(entry->height, 0) << "measured as a row";
  }
}

// The exact comparison of the first two checks is deliberate: the path must come in this spelling,
// because exceptions are matched against it with regard to case.
TEST_F(TaskListOnDevice, ProgramPathsAreInTheDevicesForm) {
  DeviceProcess notes;
  HWND window = Start(notes, L"notes");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(platform::ProcessImagePath(notes.id()), L"C:\\Program Files\\Samples\\notes.exe");
  EXPECT_EQ(platform::WindowProcessImagePath(window), L"C:\\Program Files\\Samples\\notes.exe");
  wchar_t own[MAX_PATH];
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  EXPECT_EQ(_wcsicmp(platform::ProcessImagePath(GetCurrentProcessId()).c_str(), own), 0);
  // Process 0 and a null window have no program. The answer is an empty string, and the caller
  // gets no other sign of failure.
  EXPECT_EQ(platform::ProcessImagePath(0), L"");
  EXPECT_EQ(platform::WindowProcessImagePath(nullptr), L"");
  // The handle is kept after its window is destroyed, to show that a stale handle also yields an
  // empty path.
  PostMessageW(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(notes.WaitForExit());
  EXPECT_EQ(platform::WindowProcessImagePath(window), L"") << "the window is gone";
}

TEST_F(TaskListOnDevice, EveryWindowOfAProgramIsATask) {
  TestWindow first(L"First"), second(L"Second"), third(L"Third");
  TaskList list = orlo::EnumerateTasks();
  DWORD self = GetCurrentProcessId();
  int count = 0;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].processId == self) ++count;
  // Exactly three, so no other window of the test program may slip into the list.
  EXPECT_EQ(count, 3);
  // IndexOfProcess gives the first entry of the program. The smallest of the three positions is
  // used because the enumeration order need not be the order of creation.
  EXPECT_EQ(list.IndexOfProcess(self), std::min({list.IndexOf(first.get()), list.IndexOf(second.get()),
                                                 list.IndexOf(third.get())}));
}

// An open dialog takes over the single place of its program. The main window's entry is removed,
// not merely covered, which is why it later returns as a new one.
TEST_F(TaskListOnDevice, AWindowWithAnOkButtonStandsForItsProgram) {
  TestWindow main(L"Main");
  TaskTracker tracker;
  ASSERT_TRUE(Lists(tracker.tasks(), main.get()));

  // Held by pointer so that the dialog can be destroyed in the middle of the test while the main
  // window stays.
  auto dialog = std::make_unique<TestWindow>(TestWindow::Options{.title = L"Question", .exStyle = kOkButton});
  orlo::RefreshTasks(tracker);
  EXPECT_FALSE(Lists(tracker.tasks(), main.get())) << "the dialog replaces the program's entry";
  ASSERT_TRUE(Lists(tracker.tasks(), dialog->get()));
  // The dialog is appended at the end and doesn't inherit the position of the main window.
  EXPECT_EQ(tracker.tasks().IndexOf(dialog->get()), static_cast<int>(tracker.tasks().size()) - 1);

  // The main window is still visible and titled, so each refresh meets it again and must leave it
  // out again.
  orlo::RefreshTasks(tracker);
  EXPECT_TRUE(Lists(tracker.tasks(), dialog->get())) << "stable from one refresh to the next";
  EXPECT_FALSE(Lists(tracker.tasks(), main.get())) << "not listed while the dialog is";

  dialog.reset();
  orlo::RefreshTasks(tracker);
  ASSERT_TRUE(Lists(tracker.tasks(), main.get())) << "the main window comes back when the dialog closes";
  EXPECT_EQ(tracker.tasks().IndexOf(main.get()), static_cast<int>(tracker.tasks().size()) - 1)
      << "as a new entry at the end";
}

// Both windows could claim the program's place. If each refresh let the one that isn't listed win,
// the two would alternate and the list would never settle.
TEST_F(TaskListOnDevice, OfTwoWindowsWithOkButtonsTheUpperOneStandsForTheProgram) {
  TestWindow main({.title = L"Main", .exStyle = kOkButton});
  TaskTracker tracker;
  ASSERT_TRUE(Lists(tracker.tasks(), main.get()));
  auto dialog = std::make_unique<TestWindow>(TestWindow::Options{.title = L"Question", .exStyle = kOkButton});
  // Three refreshes in a row would expose such an alternation, which a single one could miss.
  for (int i = 0; i < 3; ++i) {
    orlo::RefreshTasks(tracker);
    EXPECT_TRUE(Lists(tracker.tasks(), dialog->get())) << "refresh " << i;
    EXPECT_FALSE(Lists(tracker.tasks(), main.get())) << "refresh " << i;
  }
  // The address is kept to compare identity: an equal entry made anew would mean fetching its data
  // again and losing what others share.
  const orlo::TaskEntry* entry = tracker.tasks().Find(dialog->get());
  orlo::RefreshTasks(tracker);
  EXPECT_EQ(tracker.tasks().Find(dialog->get()), entry) << "the same entry: nothing is made again";

  dialog.reset();
  orlo::RefreshTasks(tracker);
  EXPECT_TRUE(Lists(tracker.tasks(), main.get())) << "the main window comes back";
  // One more refresh checks that the restored window is stable as well.
  orlo::RefreshTasks(tracker);
  EXPECT_TRUE(Lists(tracker.tasks(), main.get()));
}

// The counterpart of the dialog tests: without an OK button no window replaces another, and a
// program may hold several places.
TEST_F(TaskListOnDevice, TwoPlainWindowsOfAProgramAreBothListedBesideEachOther) {
  TestWindow first(L"First");
  TaskTracker tracker;
  TestWindow second(L"Second");
  orlo::RefreshTasks(tracker);
  EXPECT_TRUE(Lists(tracker.tasks(), first.get()) && Lists(tracker.tasks(), second.get()));
}

// The window has an OK button but is no task for lack of a title. If it still pushed out the main
// window, the program would vanish from the list altogether.
TEST_F(TaskListOnDevice, AnUntitledWindowWithAnOkButtonTakesNoPlace) {
  TestWindow main(L"Main");
  TaskTracker tracker;
  TestWindow untitled({.title = L"", .exStyle = kOkButton});
  for (int i = 0; i < 2; ++i) {
    orlo::RefreshTasks(tracker);
    EXPECT_TRUE(Lists(tracker.tasks(), main.get())) << "refresh " << i;
    EXPECT_FALSE(Lists(tracker.tasks(), untitled.get()));
  }
}

// The same rule for a window of another process, where the style and the title have to be read
// across the process border.
TEST_F(TaskListOnDevice, ASampleWithAnOkButtonIsATask) {
  DeviceProcess reminder;
  HWND window = Start(reminder, L"reminder", L"--dialog --ok");
  ASSERT_NE(window, nullptr);
  TaskList list = orlo::EnumerateTasks();
  ASSERT_TRUE(Lists(list, window));
  EXPECT_EQ(list.Find(window)->text, L"Reminder");
}

TEST_F(TaskListOnDevice, MessagingWindowsTakeTheIconOfTheShortcutNamedLikeThem) {
  const std::wstring program = L"C:\\Program Files\\Samples\\poutlook.exe";
  // The messaging rule goes by the program's file name, so a copy of Notes under that name is
  // enough to trigger it.
  ASSERT_TRUE(CopyFileW(L"C:\\Program Files\\Samples\\notes.exe", program.c_str(), FALSE));
  std::wstring programs = platform::SpecialFolderPath(platform::kFolderPrograms);
  // Cuts the last component off the Programs folder: from A\B\C this leaves A\B, the folder in
  // which the shortcuts are looked for.
  std::wstring above = programs.substr(0, programs.rfind(L'\\'));
  // The shortcut's name without .lnk equals the window title, and that is the link between the
  // two.
  ASSERT_TRUE(platform::CreateShortcut(above, L"Inbox.lnk", L"C:\\Program Files\\Samples\\tasks.exe"));

  DeviceProcess inbox = DeviceProcess::Start(program, L"--title Inbox");
  DeviceProcess calendar = DeviceProcess::Start(program, L"--title Calendar");
  HWND inboxWindow = inbox.WaitForWindow(), calendarWindow = calendar.WaitForWindow();
  ASSERT_TRUE(inboxWindow && calendarWindow);

  TaskList list = orlo::EnumerateTasks();
  ASSERT_TRUE(Lists(list, inboxWindow) && Lists(list, calendarWindow));
  EXPECT_NE(list.Find(inboxWindow)->icon.get(), nullptr) << "the icon of " << above.size() << " Inbox.lnk";
  // The program has an icon of its own, as the copy of Notes, but it isn't used as a substitute
  // when the shortcut is missing.
  EXPECT_EQ(list.Find(calendarWindow)->icon.get(), nullptr) << "no shortcut named Calendar: no icon";
  EXPECT_EQ(_wcsicmp(list.Find(calendarWindow)->command->c_str(), program.c_str()), 0)
      << "the entry is still the program's";
}

TEST_F(TaskListOnDevice, BigIconsFetchTheSmallOneToo) {
  TestWindow window(L"Icons");
  // The option is read when a list is built. The first list keeps its two icons after the option
  // is cleared, so both forms can be compared side by side.
  common::GetSettings().barOptions->Options |= kOptionBigMenuIcons;
  TaskList big = orlo::EnumerateTasks();
  common::GetSettings().barOptions->Options &= ~kOptionBigMenuIcons;
  TaskList small = orlo::EnumerateTasks();
  ASSERT_TRUE(Lists(big, window.get()) && Lists(small, window.get()));
  const auto& b = *big.Find(window.get());
  const auto& s = *small.Find(window.get());
  ASSERT_NE(b.icon.get(), nullptr);
  ASSERT_NE(b.smallIcon.get(), nullptr);
  // With the option on, icon is the big one and smallIcon the small one. With it off, icon is the
  // small one and smallIcon stays null, so code that draws must not take icon for a fixed size.
  EXPECT_EQ(testing_device::IconSize(b.icon.get()).cx, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(testing_device::IconSize(b.smallIcon.get()).cx, GetSystemMetrics(SM_CXSMICON));
  ASSERT_NE(s.icon.get(), nullptr);
  EXPECT_EQ(s.smallIcon.get(), nullptr);
  EXPECT_EQ(testing_device::IconSize(s.icon.get()).cx, GetSystemMetrics(SM_CXSMICON));
}

TEST_F(TaskListOnDevice, RefreshKeepsPositionsAndIconsAndAppendsNewWindows) {
  TestWindow a(L"A");
  auto b = std::make_unique<TestWindow>(L"B");
  TestWindow c(L"C");
  TaskTracker tracker;
  // This reference stays good throughout because a refresh changes the tracker's list in place.
  TaskList& list = tracker.tasks();
  ASSERT_TRUE(Lists(list, a.get()) && Lists(list, b->get()) && Lists(list, c.get()));
  orlo::TaskEntry* entryA = list.Find(a.get());
  HICON iconA = entryA->icon.get();
  // The expected order is taken from the list itself, not from the order of creation. B is removed
  // from it here and D is appended after the refresh.
  std::vector<HWND> expected = WindowsOf(list);
  expected.erase(std::find(expected.begin(), expected.end(), b->get()));

  b.reset();
  TestWindow d(L"D");
  // Activating A moves it up in the Z order and so in the enumeration. A list simply rebuilt in
  // that order would fail the comparison below.
  SetForegroundWindow(a.get());  // a refresh keeps the order whatever comes forward
  testing_device::Settle(a.get());
  ASSERT_TRUE(orlo::RefreshTasks(tracker));
  expected.push_back(d.get());
  EXPECT_EQ(WindowsOf(list), expected) << "entries keep their order, the one gone leaves, the new one is last";
  EXPECT_EQ(list.Find(a.get()), entryA) << "the same entry, not made again";
  EXPECT_EQ(entryA->icon.get(), iconA) << "its icon was not fetched again";
  // The mark tells entries met in this refresh from those whose window has gone. Left set, it
  // would keep a vanished window listed the next time.
  for (size_t i = 0; i < list.size(); ++i) EXPECT_FALSE(list[i].seen) << "reset for the next refresh";

  // Windows that stop being tasks leave at the next refresh.
  TestWindow parent(L"Parent");
  // C is hidden, D gets an owner and A a parent. None of these windows is destroyed, so the
  // refresh has to test the conditions again for entries it already has.
  ShowWindow(c.get(), SW_HIDE);
  // For a top-level window, setting GWLP_HWNDPARENT changes its owner and doesn't make it a child.
  SetWindowLongPtrW(d.get(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(parent.get()));
  orlo::RefreshTasks(tracker);
  EXPECT_FALSE(Lists(list, c.get())) << "hidden";
  EXPECT_FALSE(Lists(list, d.get())) << "owned";
  EXPECT_TRUE(Lists(list, a.get()));
  SetParent(a.get(), parent.get());
  orlo::RefreshTasks(tracker);
  EXPECT_FALSE(Lists(list, a.get())) << "parented";
  // Locals are destroyed in reverse order, so Parent goes before A. As a child, A would be
  // destroyed along with it and its handle would be dead before its own destructor runs.
  SetParent(a.get(), nullptr);
}

// The distinct icons the entries hold, big and small (the windows of one
// program share theirs).
std::set<HICON> IconHandlesIn(const TaskList& list) {
  // A set, because entries share icons: three windows of one program name the same two handles,
  // which must count as two and not as six.
  std::set<HICON> icons;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].icon) icons.insert(list[i].icon.get());
    if (list[i].smallIcon) icons.insert(list[i].smallIcon.get());
  }
  return icons;
}
long IconsIn(const TaskList& list) { return static_cast<long>(IconHandlesIn(list).size()); }

// Can be true only for a list built with the big icons option on; otherwise smallIcon is null.
bool HoldsBothIcons(const TaskList& list, HWND window) {
  const orlo::TaskEntry* entry = list.Find(window);
  return entry && entry->icon && entry->smallIcon;
}


// Windows coming and going through many refreshes: the icons the process
// holds (as the owners count them) stay those of the list, and go with it.
TEST_F(TaskListOnDevice, RefreshesWithWindowsComingAndGoingLeaveNoIconBehind) {
  common::GetSettings().barOptions->Options |= kOptionBigMenuIcons;  // each entry holds two icons
  // Other code in the process may hold icons too, so the checks below work with the difference
  // from this count.
  const long before = platform::ObjectsHeld(platform::ObjectKind::kIcon);
  {
    // 200 refreshes over 5 windows replace each window 40 times. A single icon lost per refresh
    // would show as a surplus of 200.
    constexpr int kWindows = 5, kRefreshes = 200;
    std::vector<std::unique_ptr<TestWindow>> windows;
    for (int i = 0; i < kWindows; ++i) windows.push_back(std::make_unique<TestWindow>(L"Coming and going"));
    TaskTracker tracker;
    const long listed = IconsIn(tracker.tasks());
    for (const auto& window : windows) ASSERT_TRUE(HoldsBothIcons(tracker.tasks(), window->get()));
    ASSERT_EQ(platform::ObjectsHeld(platform::ObjectKind::kIcon) - before, listed);
    for (int i = 0; i < kRefreshes; ++i) {
      // The new window is created before the old one is destroyed by the assignment. Each refresh
      // thus sees one window gone and one come, and the number listed stays the same.
      windows[i % kWindows] = std::make_unique<TestWindow>(L"Coming and going");
      ASSERT_TRUE(orlo::RefreshTasks(tracker)) << "refresh " << i;
    }
    EXPECT_EQ(IconsIn(tracker.tasks()), listed) << "as many icons as before";
    EXPECT_EQ(platform::ObjectsHeld(platform::ObjectKind::kIcon) - before, listed)
        << "the entries that left gave their icons back";
  }
  // The tracker and the windows ended with the block above, so no icon may remain.
  EXPECT_EQ(platform::ObjectsHeld(platform::ObjectKind::kIcon), before) << "the list gave every icon back";
}

// The windows of one program hold one big and one small icon between them,
// in every list, and those go when the program's last window goes.
TEST_F(TaskListOnDevice, WindowsOfOneProgramShareItsIconsUntilTheLastOfThemGoes) {
  common::GetSettings().barOptions->Options |= kOptionBigMenuIcons;
  const long before = platform::ObjectsHeld(platform::ObjectKind::kIcon);
  auto first = std::make_unique<TestWindow>(L"First");
  auto second = std::make_unique<TestWindow>(L"Second");
  TaskTracker tracker;
  TaskList& list = tracker.tasks();
  ASSERT_TRUE(HoldsBothIcons(list, first->get()) && HoldsBothIcons(list, second->get()));
  // The bare handles are kept to ask later whether the icons still exist. They own nothing and
  // don't keep the icons alive.
  const HICON bigIcon = list.Find(first->get())->icon.get();
  const HICON smallIcon = list.Find(first->get())->smallIcon.get();
  EXPECT_NE(bigIcon, smallIcon);
  EXPECT_EQ(list.Find(second->get())->icon.get(), bigIcon) << "one big icon for the program";
  EXPECT_EQ(list.Find(second->get())->smallIcon.get(), smallIcon) << "one small icon for the program";

  auto third = std::make_unique<TestWindow>(L"Third");
  orlo::RefreshTasks(tracker);
  ASSERT_TRUE(HoldsBothIcons(list, third->get()));
  EXPECT_EQ(list.Find(third->get())->icon.get(), bigIcon) << "a window that comes later shares them too";
  // Sharing reaches beyond one list: icons belong to the program for as long as some entry holds
  // them.
  TaskList other = orlo::EnumerateTasks();
  ASSERT_TRUE(HoldsBothIcons(other, first->get()));
  EXPECT_EQ(other.Find(first->get())->icon.get(), bigIcon) << "and so does another list";
  EXPECT_EQ(platform::ObjectsHeld(platform::ObjectKind::kIcon) - before, IconsIn(list))
      << "the process holds the icons the list shows, once each";

  // The count with everything shared; the checks below are measured against it.
  const long held = platform::ObjectsHeld(platform::ObjectKind::kIcon);
  // The second list has to go first. Its entries hold the same icons and would keep them alive
  // after the last window has left.
  other = TaskList();
  first.reset();
  second.reset();
  orlo::RefreshTasks(tracker);
  EXPECT_EQ(platform::ObjectsHeld(platform::ObjectKind::kIcon), held) << "the third window still holds them";
  EXPECT_TRUE(IconAlive(bigIcon) && IconAlive(smallIcon));

  third.reset();
  orlo::RefreshTasks(tracker);
  // With no entry of this process left, nothing holds the two icons any more.
  EXPECT_EQ(list.IndexOfProcess(GetCurrentProcessId()), -1);
  // Minus 2 for one big and one small icon, however many windows had shared them.
  EXPECT_EQ(platform::ObjectsHeld(platform::ObjectKind::kIcon), held - 2) << "the last window took both icons along";
  EXPECT_FALSE(IconAlive(bigIcon));
  EXPECT_FALSE(IconAlive(smallIcon));

  TestWindow again(L"Again");
  orlo::RefreshTasks(tracker);
  ASSERT_TRUE(HoldsBothIcons(list, again.get())) << "fetched anew for a new window";
  EXPECT_TRUE(IconAlive(list.Find(again.get())->icon.get()));
  // The count is back at its old level: the icons were released for good and then fetched again
  // once for the program.
  EXPECT_EQ(platform::ObjectsHeld(platform::ObjectKind::kIcon), held);
}

// The messaging program's windows share an icon only when they are named
// alike: each takes its own shortcut's.
TEST_F(TaskListOnDevice, MessagingWindowsShareTheIconOfTheirShortcutOnly) {
  // The same arrangement as in the test of the messaging icons, now with two shortcuts that lead
  // to different programs.
  const std::wstring program = L"C:\\Program Files\\Samples\\poutlook.exe";
  ASSERT_TRUE(CopyFileW(L"C:\\Program Files\\Samples\\notes.exe", program.c_str(), FALSE));
  std::wstring programs = platform::SpecialFolderPath(platform::kFolderPrograms);
  std::wstring above = programs.substr(0, programs.rfind(L'\\'));
  ASSERT_TRUE(platform::CreateShortcut(above, L"Inbox.lnk", L"C:\\Program Files\\Samples\\tasks.exe"));
  ASSERT_TRUE(platform::CreateShortcut(above, L"Outbox.lnk", L"C:\\Program Files\\Samples\\calculator.exe"));

  DeviceProcess inbox = DeviceProcess::Start(program, L"--title Inbox");
  // A second process with the same title, so sharing here depends on the file name and the title
  // and not on the process.
  DeviceProcess inboxToo = DeviceProcess::Start(program, L"--title Inbox");
  DeviceProcess outbox = DeviceProcess::Start(program, L"--title Outbox");
  HWND windows[] = {inbox.WaitForWindow(), inboxToo.WaitForWindow(), outbox.WaitForWindow()};
  for (HWND w : windows) ASSERT_NE(w, nullptr);

  TaskList list = orlo::EnumerateTasks();
  for (HWND w : windows) ASSERT_TRUE(Lists(list, w) && list.Find(w)->icon);
  EXPECT_EQ(list.Find(windows[0])->icon.get(), list.Find(windows[1])->icon.get()) << "both named Inbox";
  // Sharing by program alone would give Outbox the icon of Inbox.
  EXPECT_NE(list.Find(windows[0])->icon.get(), list.Find(windows[2])->icon.get()) << "Outbox has its own";
}

TEST_F(TaskListOnDevice, AnEntryThatLeftStaysValidForWhoeverSharesIt) {
  auto window = std::make_unique<TestWindow>(L"Leaving");
  TaskTracker tracker;
  int index = tracker.tasks().IndexOf(window->get());
  ASSERT_GE(index, 0);
  // Share returns a co-owning pointer. The list can drop its own reference at the next refresh
  // while this one keeps the entry and its icon.
  TaskList::EntryPtr shared = tracker.tasks().Share(static_cast<size_t>(index));
  window.reset();
  orlo::RefreshTasks(tracker);
  // The entry still knows its window handle, but the window is destroyed. A holder may draw the
  // entry and must not rely on the window.
  EXPECT_EQ(tracker.tasks().IndexOf(shared->window), -1);
  EXPECT_EQ(shared->text, L"Leaving") << "a popup's row can still draw it";
  EXPECT_NE(shared->icon.get(), nullptr);
}

// A window whose title is asked for runs a refresh itself, as a message
// handled during the enumeration would.
TaskTracker* g_reentrant = nullptr;
// Counts the nested calls by result: a refresh that ran and one that was turned away.
int g_nestedRuns = 0;
int g_nestedSkips = 0;
LRESULT CALLBACK ReentrantProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The conditional picks one of the two counters and the ++ applies to it. Reading the title of a
  // window of the same thread calls this procedure directly, in the middle of the enumeration.
  // While g_reentrant is null the window behaves like any other.
  if (message == WM_GETTEXT && g_reentrant) (orlo::RefreshTasks(*g_reentrant) ? g_nestedRuns : g_nestedSkips)++;
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(TaskListOnDevice, ARefreshAskedForWhileOneRunsIsSkipped) {
  TaskTracker tracker;
  HANDLE busy = tracker.refreshEvent.get();
  ASSERT_NE(busy, nullptr);
  // Waiting for 0 milliseconds only asks for the state: WAIT_TIMEOUT means the event isn't set and
  // no refresh is running.
  EXPECT_EQ(WaitForSingleObject(busy, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "not set between refreshes";

  TestWindow window(L"New");
  // Setting the event by hand imitates a refresh in progress, so the skip can be tested without a
  // second one.
  SetEvent(busy);
  EXPECT_FALSE(orlo::RefreshTasks(tracker));
  EXPECT_FALSE(Lists(tracker.tasks(), window.get())) << "skipped, not queued";
  // The wait for an automatic event would have cleared it. It must also survive the skipped call,
  // because a refresh that was turned away has no right to clear the flag of the one that runs.
  EXPECT_EQ(WaitForSingleObject(busy, 0), WAIT_OBJECT_0) << "the flag is a manual-reset event";
  ResetEvent(busy);
  EXPECT_TRUE(orlo::RefreshTasks(tracker));
  EXPECT_TRUE(Lists(tracker.tasks(), window.get()));

  WNDCLASSW wc{};
  wc.lpfnWndProc = ReentrantProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"OrloReentrantTask";
  ASSERT_TRUE(RegisterClassW(&wc));
  platform::UniqueWindow reentrant(CreateWindowExW(0, wc.lpszClassName, L"Reentrant", WS_POPUP | WS_VISIBLE, 0, 30,
                                                   50, 50, nullptr, nullptr, wc.hInstance, nullptr));
  // Set only around the one refresh under test. The tracker is local, and a later title request
  // through a leftover pointer would reach a destroyed object.
  g_reentrant = &tracker;
  EXPECT_TRUE(orlo::RefreshTasks(tracker));
  g_reentrant = nullptr;
  // A nested refresh would change the list under the outer one and ask for the title again,
  // nesting ever deeper.
  EXPECT_EQ(g_nestedRuns, 0) << "no refresh runs inside another";
  // At least one skip proves that the title was really asked for; otherwise zero runs would say
  // nothing.
  EXPECT_GE(g_nestedSkips, 1);
  EXPECT_TRUE(Lists(tracker.tasks(), reentrant.get()));
  EXPECT_EQ(WaitForSingleObject(busy, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "cleared when the refresh ends";
}

TEST_F(TaskListOnDevice, RefreshRepaintsThePanelOnlyWhenSomethingChanged) {
  TestWindow panel({.title = L"", .style = WS_POPUP | WS_VISIBLE});
  auto task = std::make_unique<TestWindow>(L"Task");
  TaskTracker tracker(panel.get());
  // An update region in the panel is the trace of a repaint request. It stays until the panel is
  // painted or validated, so it can be read after the refresh.
  auto invalidated = [&] { return GetUpdateRect(panel.get(), nullptr, FALSE) != FALSE; };
  // A refresh from a painted panel; true when it asked for a repaint.
  auto refreshFromClean = [&] {
    // Clears earlier requests, so whatever is found afterwards comes from this refresh.
    ValidateRect(panel.get(), nullptr);
    orlo::RefreshTasks(tracker);
    return invalidated();
  };
  // Stands in for the panel's painting, which notes the window that was in front at that time.
  auto paint = [&] { tracker.paintedForeground = GetForegroundWindow(); };
  DWORD before = GetTickCount();

  // Null means that no painting has taken place. There is nothing to compare the foreground with,
  // so it alone must not cause a repaint.
  tracker.paintedForeground = nullptr;
  EXPECT_FALSE(refreshFromClean()) << "same windows, nothing painted yet";
  EXPECT_GE(tracker.lastRefresh, before);
  paint();
  EXPECT_FALSE(refreshFromClean()) << "same windows, same foreground";
  // Picks a window that surely isn't in front: the task when the panel is, the panel in all other
  // cases.
  tracker.paintedForeground = panel.get() == GetForegroundWindow() ? task->get() : panel.get();
  EXPECT_TRUE(refreshFromClean()) << "the foreground changed since the panel was painted";
  paint();

  TestWindow added(L"Added");
  EXPECT_TRUE(refreshFromClean()) << "a window came";
  // A new window may also have changed the foreground. Noting it here makes the next check fail
  // only if the list itself still asks for a repaint.
  paint();
  EXPECT_FALSE(refreshFromClean());
  task.reset();
  EXPECT_TRUE(refreshFromClean()) << "a window went";
  paint();
  EXPECT_FALSE(refreshFromClean());
}

TEST_F(TaskListOnDevice, ResetReadsTheExceptionsAgainAndRebuildsTheList) {
  TestWindow window(L"Reset");
  TaskTracker tracker;
  int index = tracker.tasks().IndexOf(window.get());
  ASSERT_GE(index, 0);
  // Sharing the old entry keeps it alive past the reset, so its address can't be given to the new
  // one and comparing the pointers below is meaningful.
  TaskList::EntryPtr old = tracker.tasks().Share(static_cast<size_t>(index));
  EXPECT_TRUE(old->closable);

  // The configuration program wrote a new exception file.
  tasks_test::WriteIgnoreFile({L"\"" + tasks_test::OwnProgramPath() + L"\",\"0\""});
  ASSERT_EQ(orlo::GetExceptionList().size(), 1u);
  // A refresh would keep the entry as it is. The reset makes all entries anew, and that is how the
  // changed exception reaches closable.
  orlo::ResetTasks(tracker);
  const orlo::TaskEntry* fresh = tracker.tasks().Find(window.get());
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old.get()) << "a new entry";
  EXPECT_FALSE(fresh->closable) << "flags 0: never closable";
  EXPECT_FALSE(fresh->Test()) << "no close mark";
  EXPECT_EQ(old->text, L"Reset") << "the old entry lives on while shared";
}

TEST_F(TaskListOnDevice, ClosableFollowsTheException) {
  TestWindow window(L"Closable");
  // Only the 4 decides: 0 and 3 lack it, 4 has it, and 20 is 16 + 4.
  struct Case {
    const wchar_t* flags;
    bool closable;
  } cases[] = {{L"0", false}, {L"3", false}, {L"4", true}, {L"20", true}};
  for (const auto& c : cases) {
    // Each case builds a new list after writing its file, because closable is settled when an
    // entry is made.
    tasks_test::WriteIgnoreFile({L"\"" + tasks_test::OwnProgramPath() + L"\",\"" + c.flags + L"\""});
    TaskList list = orlo::EnumerateTasks();
    ASSERT_TRUE(Lists(list, window.get()));
    EXPECT_EQ(list.Find(window.get())->closable, c.closable) << "flags " << c.flags;
  }
}

}  // namespace
