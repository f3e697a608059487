// The task manager popup over the whole bar started in this process on a
// booted device, with the device's sample programs as tasks; opened with the
// bar's message and driven with taps, holds and keys through the device's
// remote control: the rows in list order with icons and titles, switching,
// the close mark and the Right key, a program that does not close, the
// exceptions (left out, no close mark, added and removed from the context
// menu), the windows of one program, the command row and the new-message
// row, and refreshes of the task list while the popup is open.
#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "bar/app/Lifecycle.h"
#include "bar/commands/CommandButton.h"
#include "bar/commands/CommandButtonRow.h"
#include "bar/core/AppState.h"
#include "bar/items/BarItems.h"
#include "bar/items/TaskPanel.h"
#include "bar/popup/PopupHost.h"
#include "bar/taskpopup/TaskPopup.h"
#include "bar/tasks/ExceptionList.h"
#include "common/BarMessages.h"
#include "common/appearance/Skin.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "state/Devctl.h"
#include "support/DeviceHarness.h"
#include "taskpanel/PanelTesting.h"
#include "tasks/TaskTesting.h"

namespace {

using namespace std::chrono_literals;
using orlo::TaskListView;
using orlo::ViewStack;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

constexpr wchar_t kProgramFolder[] = L"C:\\Program Files\\ZovoDad\\";
constexpr DWORD kHoldTimeMs = 300;

HWND ShownPopup() {
  HWND popup = orlo::CurrentPopupWindow();
  return popup && IsWindow(popup) && IsWindowVisible(popup) ? popup : nullptr;
}

bool Devctl(const std::wstring& arguments) {
  const testing_device::DevctlResult result = testing_device::RunDevctl(arguments);
  return result.finished && result.exitCode == 0;
}

// A tap as a finger gives it: down for a moment (shorter than a hold), so
// the list takes it for a tap and not for a touch passing by.
bool TapAt(POINT screen) {
  return Devctl(L"hold " + std::to_wstring(screen.x) + L" " + std::to_wstring(screen.y) + L" 80");
}

class TaskPopupOnDevice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The device's registry lacks the association that gives a program
    // file its own icon.
    const wchar_t value[] = L"exefile";
    RegSetKeyValueW(HKEY_CLASSES_ROOT, L".exe", nullptr, REG_SZ, value, sizeof(value));
  }

  void SetUp() override {
    common::SetProgramFolder(kProgramFolder);
    DeleteFileW(common::SettingsFilePath().c_str());
    tasks_test::WriteIgnoreFile({});
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
    orlo::InitBar(GetModuleHandleW(nullptr));
    bar = orlo::App().barWindow;
    ASSERT_NE(bar, nullptr);
    panel = orlo::CurrentTaskPanel();
    ASSERT_NE(panel, nullptr);
    common::GetSettings().tapTime = 0;
    taskpanel_test::SetHoldTime(kHoldTimeMs);
  }

  void TearDown() override {
    taskpanel_test::SetHoldTime(0);
    orlo::Shutdown();
    DestroyWindow(bar);
    DeleteFileW(common::SettingsFilePath().c_str());
    DeleteFileW(tasks_test::IgnoreFilePath().c_str());
  }

  HWND Start(DeviceProcess& process, const std::wstring& name, const std::wstring& args = L"") {
    HWND window = device->StartSampleWindow(process, name, args, true);
    EXPECT_NE(window, nullptr) << "sample " << std::string(name.begin(), name.end());
    return window;
  }

  // The bar's message, as a launcher posts it, through the device.
  HWND Open() {
    EXPECT_TRUE(Devctl(L"post Orlo2 11024"));
    HWND popup = nullptr;
    WaitUntil([&] { return (popup = ShownPopup()) != nullptr; }, 5s);
    if (popup) {
      testing_device::Settle(popup);
      WaitUntil([] { return false; }, 300ms);
    }
    return popup;
  }

  TaskListView& List() {
    TaskListView* list = orlo::TaskListOf(*panel->TaskPopup());
    EXPECT_NE(list, nullptr);
    return *list;
  }

  std::vector<HWND> RowWindows() {
    std::vector<HWND> windows;
    if (!panel->TaskPopup()) return windows;
    for (const auto& row : List().rows) windows.push_back(row->window);
    return windows;
  }

  int RowIndex(HWND window) {
    const auto windows = RowWindows();
    auto at = std::find(windows.begin(), windows.end(), window);
    return at == windows.end() ? -1 : static_cast<int>(at - windows.begin());
  }

  // A row's rectangle in screen coordinates.
  RECT RowOnScreen(int index) {
    TaskListView& list = List();
    int top = list.rect.top + list.offsetY;
    for (int i = 0; i < index; ++i) top += list.rows[static_cast<size_t>(i)]->height;
    RECT row{list.rect.left, top, list.rect.right, top + list.rows[static_cast<size_t>(index)]->height};
    MapWindowPoints(ShownPopup(), nullptr, reinterpret_cast<POINT*>(&row), 2);
    return row;
  }
  POINT RowTitle(int index) {
    const RECT row = RowOnScreen(index);
    return {row.left + (row.bottom - row.top) + 12, (row.top + row.bottom) / 2};
  }
  POINT RowCloseMark(int index) {
    const RECT row = RowOnScreen(index);
    return {row.right - (row.bottom - row.top) / 2, (row.top + row.bottom) / 2};
  }
  // A point just inside the row's right edge.
  POINT RowRightEdge(int index) {
    const RECT row = RowOnScreen(index);
    return {row.right - 2, (row.top + row.bottom) / 2};
  }

  void Key(WPARAM key) {
    PostMessageW(ShownPopup(), WM_KEYDOWN, key, 0);
    testing_device::Drain();
  }

  int Slots() { return static_cast<int>(panel->Slots().size()); }

  // The sample's program path, as the task list has it.
  std::wstring ProgramOf(HWND window) {
    orlo::RefreshTasks(panel->Tasks());
    orlo::TaskEntry* entry = panel->Tasks().tasks().Find(window);
    return entry && entry->command ? *entry->command : std::wstring();
  }

  std::unique_ptr<BootedDevice> device;
  HWND bar = nullptr;
  orlo::TaskPanel* panel = nullptr;
};

TEST_F(TaskPopupOnDevice, ItListsTheTasksInListOrderAndATapBringsOneForwardAndClosesIt) {
  DeviceProcess notes, tasks, calculator;
  HWND windows[] = {Start(notes, L"notes"), Start(tasks, L"tasks"), Start(calculator, L"calculator")};
  ASSERT_NE(Open(), nullptr);

  const orlo::TaskList& list = panel->Tasks().tasks();
  ASSERT_EQ(List().rows.size(), list.size()) << testing_device::DescribeWindows();
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    orlo::TaskEntry& row = *List().rows[i];
    EXPECT_EQ(row.window, list[i].window) << "list order";
    EXPECT_EQ(row.text, testing_device::WindowText(row.window)) << "the window's title";
    ASSERT_NE(row.GetDrawingIcon(), nullptr);
    const RECT at = RowOnScreen(static_cast<int>(i));
    EXPECT_GT(taskpanel_test::IconShownAt(row.GetDrawingIcon(), {at.left + 4, at.top + 1}), 0.8) << "its icon is drawn";
    EXPECT_TRUE(row.closable) << "no exception: a close mark";
  }
  for (HWND w : windows) EXPECT_GE(RowIndex(w), 0);

  ASSERT_TRUE(TapAt(RowTitle(RowIndex(windows[0]))));
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == windows[0]; }, 5s))
      << "the tapped task is in front; in front: " << GetForegroundWindow() << " "
      << testing_device::ClassOf(GetForegroundWindow()).size() << "\n" << testing_device::DescribeWindows();
  EXPECT_TRUE(WaitUntil([] { return ShownPopup() == nullptr; }, 5s)) << "the popup closed";
}

TEST_F(TaskPopupOnDevice, TheCloseMarkClosesItsProgramAndTheBarsIconsFollow) {
  DeviceProcess notes, tasks;
  HWND windows[] = {Start(notes, L"notes"), Start(tasks, L"tasks")};
  ASSERT_NE(Open(), nullptr);
  const int slotsBefore = Slots();
  ASSERT_TRUE(TapAt(RowCloseMark(RowIndex(windows[1]))));
  EXPECT_TRUE(tasks.WaitForExit(5s)) << "the program was closed";
  EXPECT_TRUE(notes.running()) << "only that one";
  EXPECT_EQ(ShownPopup(), nullptr) << "the popup closed";
  EXPECT_TRUE(WaitUntil([&] { return Slots() == slotsBefore - 1; }, 10s)) << "the bar's icons follow";
  EXPECT_EQ(panel->Tasks().tasks().Find(windows[1]), nullptr);
}

TEST_F(TaskPopupOnDevice, RightOnTheLastRowClosesItAndTheSelectionMovesToTheNewLastRow) {
  DeviceProcess notes, tasks, calculator;
  Start(notes, L"notes");
  Start(tasks, L"tasks");
  Start(calculator, L"calculator");
  ASSERT_NE(Open(), nullptr);
  const int count = static_cast<int>(List().rows.size());
  ASSERT_GE(count, 3);
  for (int i = 1; i < count; ++i) Key(VK_DOWN);
  ASSERT_EQ(List().selection, count - 1);
  DeviceProcess* last = nullptr;
  for (DeviceProcess* p : {&notes, &tasks, &calculator}) {
    DWORD process = 0;
    GetWindowThreadProcessId(List().rows.back()->window, &process);
    if (process == p->id()) last = p;
  }
  ASSERT_NE(last, nullptr);
  List().closePopupAfterClose = false;  // to look at the selection after
  Key(VK_RIGHT);
  EXPECT_TRUE(last->WaitForExit(2s));
  EXPECT_EQ(static_cast<int>(List().rows.size()), count - 1);
  EXPECT_EQ(List().selection, count - 2) << "on the new last row";
  ASSERT_NE(ShownPopup(), nullptr);

  // As the popup is made, it closes after the task.
  List().closePopupAfterClose = true;
  Key(VK_RIGHT);
  EXPECT_TRUE(WaitUntil([] { return ShownPopup() == nullptr; }, 2s));
}

TEST_F(TaskPopupOnDevice, AHungProgramStaysListedAndSelectedAndTheBarStaysResponsive) {
  DeviceProcess notes, hung;
  HWND notesWindow = Start(notes, L"notes");
  HWND hungWindow = Start(hung, L"tasks", L"--hang --title Stuck");
  WaitUntil([] { return false; }, 600ms);  // it has stopped answering now
  ASSERT_NE(Open(), nullptr);
  const int at = RowIndex(hungWindow);
  ASSERT_GE(at, 0);
  while (List().selection < at) Key(VK_DOWN);
  const int rows = static_cast<int>(List().rows.size());

  const auto began = std::chrono::steady_clock::now();
  Key(VK_RIGHT);
  const auto waited = std::chrono::steady_clock::now() - began;
  EXPECT_GE(waited, 450ms) << "the close was waited for";
  EXPECT_LT(waited, 1500ms) << "and given up";
  ASSERT_NE(ShownPopup(), nullptr);
  EXPECT_EQ(static_cast<int>(List().rows.size()), rows) << "still listed";
  EXPECT_EQ(List().selection, at) << "and selected";

  // Closing another, opening again and switching go on as usual.
  const auto tapped = std::chrono::steady_clock::now();
  ASSERT_TRUE(TapAt(RowCloseMark(RowIndex(notesWindow))));
  EXPECT_TRUE(notes.WaitForExit(5s));
  DeviceProcess calculator;
  HWND calculatorWindow = Start(calculator, L"calculator");
  ASSERT_NE(Open(), nullptr);
  EXPECT_GE(RowIndex(hungWindow), 0);
  ASSERT_TRUE(TapAt(RowTitle(RowIndex(calculatorWindow))));
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == calculatorWindow; }, 5s));
  EXPECT_LT(std::chrono::steady_clock::now() - tapped, 15s);
}

// Exceptions written to ignore.txt decide what is listed and what may be
// closed from the popup.
TEST_F(TaskPopupOnDevice, ExceptionsLeaveATaskOutOrTakeItsCloseMark) {
  DeviceProcess notes, tasks, calculator;
  HWND notesWindow = Start(notes, L"notes");
  HWND tasksWindow = Start(tasks, L"tasks");
  HWND calculatorWindow = Start(calculator, L"calculator");
  const std::wstring notesPath = ProgramOf(notesWindow), tasksPath = ProgramOf(tasksWindow);
  ASSERT_FALSE(notesPath.empty());
  ASSERT_FALSE(tasksPath.empty());
  tasks_test::WriteIgnoreFile({L"\"" + notesPath + L"\",\"" + std::to_wstring(orlo::EXC_SHOW_IN_PANEL) + L"\"",
                               L"\"" + tasksPath + L"\",\"" +
                                   std::to_wstring(orlo::EXC_SHOW_IN_PANEL | orlo::EXC_SHOW_IN_POPUP) + L"\""});
  ASSERT_NE(Open(), nullptr);

  EXPECT_EQ(RowIndex(notesWindow), -1) << "not in the popup";
  const auto slots = panel->Slots();
  EXPECT_TRUE(std::any_of(slots.begin(), slots.end(), [&](const orlo::TaskSlot& s) {
    return panel->Tasks().tasks()[s.entry].window == notesWindow;
  })) << "but on the bar";

  const int at = RowIndex(tasksWindow);
  ASSERT_GE(at, 0);
  EXPECT_FALSE(List().rows[static_cast<size_t>(at)]->closable) << "no close mark";
  EXPECT_TRUE(List().rows[static_cast<size_t>(RowIndex(calculatorWindow))]->closable);
  ASSERT_TRUE(TapAt(RowRightEdge(at)));
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == tasksWindow; }, 5s)) << "the right edge switches";
  EXPECT_TRUE(tasks.running());
}

TEST_F(TaskPopupOnDevice, ATapOnTheIconOfAProgramWithThreeWindowsListsExactlyThose) {
  DeviceProcess notes;
  Start(notes, L"notes");
  tasks_test::TestWindow a(L"Shared one"), b(L"Shared two"), c(L"Shared three");
  orlo::RefreshTasks(panel->Tasks());
  const auto slots = panel->Slots();
  auto shared = std::find_if(slots.begin(), slots.end(), [](const orlo::TaskSlot& s) { return s.windows == 3; });
  ASSERT_NE(shared, slots.end()) << testing_device::DescribeWindows();
  POINT at{shared->x + shared->width / 2, 4};
  ClientToScreen(panel->window(), &at);
  ASSERT_TRUE(TapAt(at));
  HWND popup = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (popup = ShownPopup()) != nullptr; }, 5s));
  std::vector<HWND> listed = RowWindows();
  std::sort(listed.begin(), listed.end());
  std::vector<HWND> expected{a.get(), b.get(), c.get()};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  RECT placed{}, bar{};
  GetWindowRect(popup, &placed);
  GetWindowRect(panel->window(), &bar);
  EXPECT_EQ(placed.top, bar.bottom) << "below the panel";
}

// A refresh while the popup is open (the bar's message, the panel's own,
// a reload that replaces the list) never takes an entry from under a row.
TEST_F(TaskPopupOnDevice, RefreshesWhileItIsOpenLeaveEveryRowValid) {
  DeviceProcess notes, tasks;
  Start(notes, L"notes");
  HWND tasksWindow = Start(tasks, L"tasks");
  ASSERT_NE(Open(), nullptr);
  const int at = RowIndex(tasksWindow);
  ASSERT_GE(at, 0);
  std::weak_ptr<orlo::TaskEntry> watched = List().rows[static_cast<size_t>(at)];
  PostMessageW(tasksWindow, WM_CLOSE, 0, 0);
  ASSERT_TRUE(tasks.WaitForExit(5s));
  SendMessageW(bar, BARMSG_REFRESH_TASKS, 0, 0);
  PostMessageW(panel->window(), PANELMSG_REFRESH_TASKS, 0, 0);
  testing_device::Drain();
  EXPECT_EQ(panel->Tasks().tasks().Find(tasksWindow), nullptr) << "the list let it go";
  ASSERT_FALSE(watched.expired()) << "the row still holds it";
  orlo::ResetTasks(panel->Tasks());
  ASSERT_FALSE(watched.expired());
  // Painting and activating the row of the gone window are harmless.
  RedrawWindow(ShownPopup(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  while (List().selection < at) Key(VK_DOWN);
  Key(VK_RETURN);
  testing_device::Drain();
  orlo::CloseOpenPopup();
  EXPECT_TRUE(watched.expired()) << "closing the popup lets the rows go";
}

// The context menu of a row adds an exception through the dialog and
// removes it again; ignore.txt follows each time, and so does the list.
std::function<void()> g_whenShown;
void CALLBACK RunWhenShown(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND menu = FindWindowW(L"#32768", nullptr);
  HWND dialog = FindWindowW(L"#32770", nullptr);
  if (!(menu && IsWindowVisible(menu)) && !dialog) return;
  KillTimer(nullptr, timer);
  auto run = std::move(g_whenShown);
  g_whenShown = nullptr;
  if (run) run();
}
void WhenShown(std::function<void()> run) {
  g_whenShown = std::move(run);
  SetTimer(nullptr, 0, 50, RunWhenShown);
}

// The first item of the menu now open (add or remove the exception).
void ChooseFirstMenuItem(HWND owner) {
  PostMessageW(owner, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(owner, WM_KEYDOWN, VK_RETURN, 0);
}

std::string ReadFile(const std::wstring& path) {
  platform::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  std::string bytes;
  if (!file) return bytes;
  char buffer[4096];
  DWORD got = 0;
  while (::ReadFile(file.get(), buffer, sizeof(buffer), &got, nullptr) && got) bytes.append(buffer, got);
  return bytes;
}

TEST_F(TaskPopupOnDevice, TheContextMenuAddsAndRemovesTheProgramsException) {
  DeviceProcess notes, tasks;
  Start(notes, L"notes");
  HWND tasksWindow = Start(tasks, L"tasks");
  const std::wstring path = ProgramOf(tasksWindow);
  HWND popup = Open();
  ASSERT_NE(popup, nullptr);
  // Add, with only "Show in task panel": the task leaves the popup.
  WhenShown([popup] {
    ChooseFirstMenuItem(popup);
    WhenShown([] {
      HWND dialog = FindWindowW(L"#32770", nullptr);
      SendMessageW(GetDlgItem(dialog, 1007), BM_CLICK, 0, 0);
      SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
  });
  const POINT row = RowTitle(RowIndex(tasksWindow));
  ASSERT_TRUE(Devctl(L"hold " + std::to_wstring(row.x) + L" " + std::to_wstring(row.y) + L" 800"));
  ASSERT_TRUE(WaitUntil([&] { return orlo::FindException(path) != nullptr; }, 10s)) << "no exception was added";
  EXPECT_EQ(orlo::FindException(path)->flags, orlo::EXC_SHOW_IN_PANEL);
  orlo::DropExceptionList();
  ASSERT_NE(orlo::FindException(path), nullptr) << "ignore.txt holds it";
  EXPECT_EQ(orlo::FindException(path)->flags, orlo::EXC_SHOW_IN_PANEL);
  WaitUntil([] { return ShownPopup() == nullptr; }, 3s);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(RowIndex(tasksWindow), -1) << "the list follows";

  // Remove it again, from the row of a program that is listed with it.
  tasks_test::WriteIgnoreFile({L"\"" + path + L"\",\"" +
                               std::to_wstring(orlo::EXC_SHOW_IN_PANEL | orlo::EXC_SHOW_IN_POPUP) + L"\""});
  orlo::CloseOpenPopup();
  popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_GE(RowIndex(tasksWindow), 0);
  WhenShown([popup] { ChooseFirstMenuItem(popup); });
  const POINT again = RowTitle(RowIndex(tasksWindow));
  ASSERT_TRUE(Devctl(L"hold " + std::to_wstring(again.x) + L" " + std::to_wstring(again.y) + L" 800"));
  ASSERT_TRUE(WaitUntil([&] { return orlo::FindException(path) == nullptr; }, 10s)) << "not removed";
  orlo::DropExceptionList();
  EXPECT_EQ(orlo::FindException(path), nullptr) << "nor from ignore.txt";
  const std::string stored = ReadFile(tasks_test::IgnoreFilePath());
  EXPECT_GE(stored.size(), 2u) << "the file is whole";
  // Nothing half-written is left beside it.
  WIN32_FIND_DATAW found{};
  platform::UniqueFind others(
      FindFirstFileW((std::wstring(kProgramFolder) + L"settings\\ignore.txt?*").c_str(), &found));
  EXPECT_FALSE(others) << "a temporary file was left";
}

// The bar's message asking for the popup while the exception dialog of
// the content in use is up: the content stays until the dialog has closed,
// and the popup opens then.
struct DialogWatch {
  orlo::ViewStack* contentAtDialog = nullptr;
  orlo::ViewStack* contentLater = nullptr;
  bool popupLater = false;
  bool done = false;
};
DialogWatch g_dialog;
orlo::TaskPanel* g_panel = nullptr;

void CALLBACK LookAndConfirm(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  g_dialog.contentLater = g_panel->TaskPopup();
  g_dialog.popupLater = ShownPopup() != nullptr;
  g_dialog.done = true;
  HWND dialog = FindWindowW(L"#32770", nullptr);
  SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
}

TEST_F(TaskPopupOnDevice, AskedForWhileItsDialogIsUpItOpensOnceTheDialogHasClosed) {
  DeviceProcess notes, tasks;
  Start(notes, L"notes");
  HWND tasksWindow = Start(tasks, L"tasks");
  HWND popup = Open();
  ASSERT_NE(popup, nullptr);
  g_dialog = {};
  g_panel = panel;
  HWND barWindow = bar;
  WhenShown([popup, barWindow] {
    ChooseFirstMenuItem(popup);
    WhenShown([barWindow] {
      g_dialog.contentAtDialog = g_panel->TaskPopup();
      PostMessageW(barWindow, BARMSG_TASK_MANAGER, 0, 0);
      SetTimer(nullptr, 0, 400, LookAndConfirm);
    });
  });
  const POINT row = RowTitle(RowIndex(tasksWindow));
  ASSERT_TRUE(Devctl(L"hold " + std::to_wstring(row.x) + L" " + std::to_wstring(row.y) + L" 800"));
  ASSERT_TRUE(WaitUntil([] { return g_dialog.done; }, 10s)) << "the dialog did not show";
  EXPECT_NE(g_dialog.contentAtDialog, nullptr);
  EXPECT_EQ(g_dialog.contentLater, g_dialog.contentAtDialog) << "the content in use was replaced under its dialog";
  EXPECT_FALSE(g_dialog.popupLater) << "opened over the dialog";
  EXPECT_TRUE(WaitUntil([] { return ShownPopup() != nullptr; }, 5s)) << "not opened after the dialog";
}

// The command row at the bottom: what each of its buttons does from the
// popup. Exit is taken from the panel's window before it ends the bar.
struct CommandCase {
  const char* name;
  uint32_t mask;
  std::function<bool()> happened;
};

UINT g_panelCommand = 0;
WNDPROC g_panelProc = nullptr;
LRESULT CALLBACK RecordPanelCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == CMD_EXIT) {
    g_panelCommand = CMD_EXIT;
    return 0;
  }
  return CallWindowProcW(g_panelProc, window, message, wParam, lParam);
}

TEST_F(TaskPopupOnDevice, TheCommandRowRunsItsCommands) {
  DeviceProcess notes, tasks;
  Start(notes, L"notes");
  Start(tasks, L"tasks");
  g_panelCommand = 0;
  g_panelProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(panel->window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordPanelCommand)));
  const CommandCase cases[] = {
      {"today", 0x1, [&] { return GetForegroundWindow() == device->today(); }},
      {"exit", 0x100, [] { return g_panelCommand == CMD_EXIT; }},
      {"close all", 0x4, [&] { return !notes.running() && !tasks.running(); }},
  };
  // All of them shown: the row holds them in their fixed order.
  common::GetSettings().barOptions->taskPanel.options = 0x1 | 0x4 | 0x100;
  panel->LayOut();  // as after a reload
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND popup = Open();
    ASSERT_NE(popup, nullptr);
    auto* row = dynamic_cast<orlo::CommandButtonRow*>(panel->TaskPopup()->Child(ViewStack::kBottom));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->GetRowCount(), 3);
    int index = -1;
    for (int i = 0; i < row->GetRowCount(); ++i)
      if (row->VisibleItem(i)->mask == c.mask) index = i;
    ASSERT_GE(index, 0);
    RECT cell = row->ItemRect(index);
    POINT centre{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ClientToScreen(popup, &centre);
    ASSERT_TRUE(TapAt(centre));
    EXPECT_TRUE(WaitUntil(c.happened, 10s));
    EXPECT_TRUE(WaitUntil([] { return ShownPopup() == nullptr; }, 5s)) << "the popup closed";
  }
  SetWindowLongPtrW(panel->window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_panelProc));
}

// With the notification button shown the popup has a top row: empty
// without new messages, else with the entries in the order given.
TEST_F(TaskPopupOnDevice, TheTopRowShowsTheNewMessageEntriesAndIsThereWhenEmpty) {
  DeviceProcess notes;
  Start(notes, L"notes");
  orlo::TaskPopupParts parts;
  parts.panelWindow = panel->window();
  parts.skin = panel->skin();
  parts.commandButtons = &panel->CommandButtons();
  const auto tasks = orlo::AllTasks(panel->Tasks().tasks());
  RECT taskbar{};
  GetClientRect(device->taskbar(), &taskbar);

  const std::vector<orlo::CommandButton*> none;
  parts.newMessages = &none;
  auto empty = orlo::BuildTaskPopup(parts, tasks);
  ASSERT_NE(empty->Child(ViewStack::kTop), nullptr) << "the row is there";
  EXPECT_EQ(empty->Child(ViewStack::kTop)->GetRowCount(), 0);
  parts.newMessages = nullptr;
  EXPECT_EQ(orlo::BuildTaskPopup(parts, tasks)->Child(ViewStack::kTop), nullptr) << "no button, no row";

  orlo::LaunchButton mail(L"mail.png", 13, 0x200, L"\\windows\\tmail.exe");
  orlo::LaunchButton call(L"phone_call.png", 13, 0x400, L"\\windows\\cprog.exe");
  const std::vector<orlo::CommandButton*> entries{&call, &mail};
  parts.newMessages = &entries;
  auto content = orlo::BuildTaskPopup(parts, tasks);
  ASSERT_TRUE(orlo::ShowPopup(orlo::GetPopupHost(), content.get(), GetSystemMetrics(SM_CXSCREEN), taskbar.bottom));
  HWND popup = ShownPopup();
  ASSERT_NE(popup, nullptr);
  auto* top = dynamic_cast<orlo::CommandButtonRow*>(content->Child(ViewStack::kTop));
  ASSERT_EQ(top->GetRowCount(), 2);
  EXPECT_EQ(top->VisibleItem(0), &call);
  EXPECT_EQ(top->VisibleItem(1), &mail);
  EXPECT_GT(top->rect.bottom - top->rect.top, 0);
  EXPECT_LE(top->rect.bottom, orlo::TaskListOf(*content)->rect.top) << "above the task list";
  orlo::ForgetPopupContent(content.get());
}

}  // namespace
