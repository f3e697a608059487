// The gesture grid on a booted device, opened by a drag down from a task
// panel made in the test process over the device shell's taskbar and driven
// with posted stylus messages: the grid over the screen's picture, the
// selection under the stylus, the release that runs a cell, the hold that
// vibrates and shows "Change", the chooser it opens and the choice saved in
// the settings file; the invisible mode; the layout of the cells.
#include <gtest/gtest.h>
#include <objbase.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "bar/gesture/ActionChooser.h"
#include "bar/gesture/GestureDialogIds.h"
#include "bar/gesture/GestureGrid.h"
#include "bar/items/TaskPanel.h"
#include "bar/popup/PopupHost.h"
#include "common/BarMessages.h"
#include "common/WindowNames.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "common/appearance/Skin.h"
#include "dialogs/DialogTesting.h"
#include "common/dialogs/DialogIds.h"
#include "bar/gesture/GestureActions.h"
#include "platform/SpecialFolders.h"
#include "platform/SystemWindows.h"
#include "platform/NotificationLed.h"
#include "platform/PimStore.h"
#include "platform/ContactChooser.h"
#include "support/DeviceHarness.h"
#include "support/DeviceSuite.h"
#include "taskpanel/PanelTesting.h"
#include "tasks/TaskTesting.h"

namespace {

using namespace std::chrono_literals;
using orlo::GestureGrid;
using orlo::TaskPanel;
using taskpanel_test::BarWindowStandIn;
using taskpanel_test::Drain;
using taskpanel_test::ScreenGrab;
using testing_device::BootedDevice;
using testing_device::WaitUntil;
namespace pim = platform::pim;

constexpr wchar_t kChooserTitle[] = L"Create gesture action";
// The file browser and the skin image chooser.
constexpr wchar_t kBrowse[] = L"Browse";

// Packs client coordinates as mouse messages carry them, in signed 16-bit halves. A point above or
// left of the panel is negative there: a y of -5 travels as 0xFFFB and reads back as -5.
LPARAM At(POINT p) { return MAKELPARAM(static_cast<short>(p.x), static_cast<short>(p.y)); }

RECT Screen() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// Rounds down to whole pixels; the cell {0, 32, 80, 128} gives {40, 80}.
POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A visible dialog of this process with the title, or null.
HWND OwnDialog(const wchar_t* title) {
  // #32770 is the system's dialog class. Only the first window that matches is examined, so a
  // dialog of another process with the same title gives null, as does one that is still hidden.
  HWND d = FindWindowW(L"#32770", title);
  DWORD pid = 0;
  GetWindowThreadProcessId(d, &pid);
  return d && pid == GetCurrentProcessId() && IsWindowVisible(d) ? d : nullptr;
}

// Posted, not sent, so the script thread does not wait while the click runs a nested modal dialog
// on the main thread. The point is in the child's own client coordinates.
void TapChild(HWND child) {
  RECT r{};
  GetClientRect(child, &r);
  PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, At(Centre(r)));
  PostMessageW(child, WM_LBUTTONUP, 0, At(Centre(r)));
}

// Runs a script on another thread while this one sits in a modal loop (the
// chooser's); the script finds and drives the dialogs with posted taps.
class DialogScript {
 public:
  explicit DialogScript(std::function<void()> script)
      : thread_([this, script = std::move(script)] {
          // After the script, leftovers are cancelled twice, 300 ms apart: the second round
          // catches a dialog that is still up after the first. This also covers a script that
          // returned early because a dialog never came.
          script();
          Sleep(300);
          CancelLeftovers();
          Sleep(300);
          CancelLeftovers();
          done_ = true;
        }) {}
  // Joins before the script's captured references die: a DialogScript is declared after the locals
  // it writes to, so it is destroyed before them.
  ~DialogScript() { Finish(); }
  // Whatever dialog the script left open is cancelled, so the modal loop ends.
  static void CancelLeftovers() {
    // Pickers come before the gesture chooser that opened them, so the inner dialog gets its
    // cancel first. Titles with no visible dialog are skipped.
    for (const wchar_t* title : {pim::kChooserTitle, kBrowse, kChooserTitle})
      if (HWND d = OwnDialog(title)) PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
  }
  // May be called early to read the script's results, and again by the destructor, where
  // joinable() makes it do nothing. The 20 s limit applies to the wait only; the join lasts until
  // the script has returned.
  void Finish() {
    if (thread_.joinable()) {
      WaitUntil([this] { return done_.load(); }, 20s);
      thread_.join();
    }
  }

 private:
  // Declared before thread_, since members are initialised in this order and the thread uses the
  // flag. It is atomic because one thread sets it while the other polls it.
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// Handles this thread's messages one at a time until the condition holds
// or the time is up. While a cell is held the grid's every tick vibrates
// (and sleeps), so its timer is always due: a pump that waits for an empty
// queue would never come back.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const ULONGLONG end = GetTickCount64() + timeout.count();
  while (GetTickCount64() < end) {
    // Tested before each message, so pumping stops right after the message that made it true and
    // later ones stay queued.
    if (condition()) return true;
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    } else {
      Sleep(5);
    }
  }
  // One last look, for a condition met by the final message or while sleeping. With a zero timeout
  // this is the only test made.
  return condition();
}
void PumpFor(std::chrono::milliseconds time) {
  PumpUntil([] { return false; }, time);
}
// Handles what waits for this thread, for at most the time.
void Serve(std::chrono::milliseconds timeout = 3s) {
  // PM_NOREMOVE leaves the message in place for PumpUntil to dispatch. Posted messages are
  // retrieved ahead of timer messages, so the stylus input is handled even when a timer is always
  // due; then only the time limit ends the wait.
  PumpUntil([] {
    MSG msg;
    return !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  }, timeout);
}

// Waits (without pumping: the dialogs live on the main thread) for the
// dialog to show.
HWND AwaitDialog(const wchar_t* title, std::chrono::milliseconds timeout = 10s) {
  // Polls every 20 ms. Null after the timeout tells a script to give up, which leaves the rest to
  // CancelLeftovers.
  const ULONGLONG end = GetTickCount64() + timeout.count();
  while (GetTickCount64() < end) {
    if (HWND d = OwnDialog(title)) return d;
    Sleep(20);
  }
  return nullptr;
}

TEST(GestureLayout, CellsFollowTheScreen) {
  struct Case {
    const char* name;
    SIZE screen;
    bool landscape;
    int rows;
    int header;  // -1: the caption height
    int cellWidth, cellHeight;
  };
  // The cells share what the header leaves: at 240x320 with three rows, 240 / 3 = 80 wide and (320
  // - 32) / 3 = 96 high; with one row the full 288. At 480x640 the header is 64, and two rows get
  // (640 - 64) / 2 = 288 each. A width of 320 gives 106, which leaves two pixels at the right
  // outside the cells.
  const Case cases[] = {
      {"240x320, 3 rows", {240, 320}, false, 3, 32, 80, 96},
      {"240x320, 1 row", {240, 320}, false, 1, 32, 80, 288},
      {"480x640, 2 rows", {480, 640}, false, 2, 64, 160, 288},
      {"320x240, 3 rows", {320, 240}, true, 3, -1, 106, (240 - GetSystemMetrics(SM_CYCAPTION)) / 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const orlo::GestureLayout layout = orlo::LayOutGestures(c.screen, c.landscape, c.rows);
    EXPECT_EQ(layout.header, c.header < 0 ? GetSystemMetrics(SM_CYCAPTION) : c.header);
    EXPECT_EQ(layout.cellWidth, c.cellWidth);
    EXPECT_EQ(layout.cellHeight, c.cellHeight);
    // Nine cells row by row; those beyond the rows shown start below the screen.
    for (int i = 0; i < 9; ++i) {
      // The index runs along the rows: cell 5 is column 5 % 3 = 2 of row 5 / 3 = 1.
      const RECT r = orlo::GestureCellRect(layout, i);
      EXPECT_EQ(r.left, (i % 3) * c.cellWidth);
      EXPECT_EQ(r.top, layout.header + (i / 3) * c.cellHeight);
      EXPECT_EQ(r.right - r.left, c.cellWidth);
      EXPECT_EQ(r.bottom - r.top, c.cellHeight);
      // With one row at 240x320, cell 3 starts at 32 + 288 = 320, exactly the screen's height.
      // With three rows no index gets here.
      if (i >= c.rows * 3) {
        EXPECT_GE(r.top, c.screen.cy) << "cell " << i;
      }
    }
  }
  const orlo::GestureLayout qvga = orlo::LayOutGestures({240, 320}, false, 3);
  // Written out as plain numbers, so these do not lean on the formula used in the loop above. Cell
  // 3 starts the second row at 32 + 96 = 128.
  const RECT expected[] = {{0, 32, 80, 128}, {80, 32, 160, 128}, {160, 32, 240, 128}, {0, 128, 80, 224}};
  for (int i = 0; i < 4; ++i) {
    const RECT r = orlo::GestureCellRect(qvga, i);
    EXPECT_TRUE(EqualRect(&expected[i], &r)) << i;
  }
}

class GesturesOnDevice : public testing_device::DeviceSuite {
 protected:

  void SetUp() override {
    ASSERT_TRUE(device->ok()) << "the device shell did not boot";
    common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
    common::GetLangTable().instance = GetModuleHandleW(nullptr);
    common::GetLangTable().LoadLanguage(L"english.lang.txt");
    tasks_test::WriteIgnoreFile({});
    DeleteFileW(testing_device::kOrloSettingsFile);
    bar = std::make_unique<BarWindowStandIn>();  // before the settings: bar messages go to it
    // Drops the settings still in memory, so the next GetSettings() loads them again, now without
    // a settings file.
    common::DestroySettings();
    skin = &common::GetSkin();
    skin->LoadTheme(L"default.csm");
    skin->ResetBackgrounds();
    skin->BuildBackgrounds();
    taskpanel_test::SetHoldTime(300);
    panel = std::make_unique<TaskPanel>();
    ASSERT_TRUE(panel->Create(GetModuleHandleW(nullptr), true, common::GetSettings().barOptions->taskPanel.rect));
    panel->AttachSkin(skin);
    InvalidateRect(panel->window(), nullptr, FALSE);
    UpdateWindow(panel->window());
    // The condition is never true, so this is a plain pause of 300 ms; the same form is used below
    // to give unwanted effects time to appear.
    WaitUntil([] { return false; }, 300ms);
  }

  void TearDown() override {
    panel.reset();
    orlo::DestroyPopupHost();
    common::DestroySkin();
    common::DestroySettings();
    bar.reset();
    DeleteFileW(testing_device::kOrloSettingsFile);
    taskpanel_test::SetHoldTime(0);
  }

  // Refers into the panel, so it must not be used after panel.reset().
  GestureGrid& Grid() { return panel->Gestures(); }

  POINT ToPanel(POINT screen) const {
    ScreenToClient(panel->window(), &screen);
    return screen;
  }

  // The stylus pressed on the panel's task area and dragged down, in ten
  // steps, to a screen point; the press stays down.
  void DragTo(POINT screen) {
    RECT client{};
    GetClientRect(panel->window(), &client);
    const POINT down{client.right / 2, client.bottom / 2};
    const POINT end = ToPanel(screen);
    PostMessageW(panel->window(), WM_LBUTTONDOWN, MK_LBUTTON, At(down));
    // Multiplies before dividing, so the tenth step lands exactly on the end. For a distance of 95
    // the steps run 9, 19, 28 and so on to 95; dividing first would stop at 90.
    for (int i = 1; i <= 10; ++i)
      PostMessageW(panel->window(), WM_MOUSEMOVE, MK_LBUTTON,
                   At({down.x + (end.x - down.x) * i / 10, down.y + (end.y - down.y) * i / 10}));
    Serve();
    last = end;
  }
  // Continues the press begun by DragTo, with the button flag still set, and remembers the point
  // for Release.
  void MoveTo(POINT screen) {
    last = ToPanel(screen);
    PostMessageW(panel->window(), WM_MOUSEMOVE, MK_LBUTTON, At(last));
    Serve();
  }
  // Lifts the stylus where it last was. If this opens the chooser, the call returns only once that
  // dialog has ended, since Serve checks its time limit between messages; start the DialogScript
  // first.
  void Release() {
    PostMessageW(panel->window(), WM_LBUTTONUP, 0, At(last));
    Serve();
  }
  // While the grid is open every wait here handles one message at a time:
  // once a cell is held the grid's timer is always due (see PumpUntil).
  void Paint() {
    if (Grid().IsOpen()) UpdateWindow(Grid().Window());
    PumpFor(200ms);
  }

  // Where the grid puts the cell (also before it opens).
  RECT CellRect(int i) const {
    // Reads the row count from the settings on every call, so a test that changes it must do so
    // before asking for a cell. A square screen counts as portrait.
    const RECT s = Screen();
    const bool landscape = s.right > s.bottom;
    return orlo::GestureCellRect(orlo::LayOutGestures({s.right, s.bottom}, landscape, common::GetSettings().gestures.rows), i);
  }
  POINT CellCentre(int i) const { return Centre(CellRect(i)); }

  // Borrowed from the shared skin, not owned; it is dead once TearDown destroys that skin.
  common::Skin* skin = nullptr;
  std::unique_ptr<BarWindowStandIn> bar;
  std::unique_ptr<TaskPanel> panel;
  // The stylus's last position, in the panel's client coordinates, not the screen's.
  POINT last{};
};

TEST_F(GesturesOnDevice, DragDownOpensTheGridOverTheScreenAndReleaseOnTheFirstCellOpensTheStartMenu) {
  const RECT screen = Screen();
  const ScreenGrab before(screen);
  // A sixth of the width is the middle of the first of three columns. At 240x320 the point is {40,
  // 106}, inside the first cell, which spans 32 to 128 in height.
  DragTo({screen.right / 6, screen.bottom / 3});
  ASSERT_TRUE(Grid().IsOpen());
  HWND grid = Grid().Window();
  EXPECT_EQ(testing_device::ClassOf(grid), kGestureGridClass);
  EXPECT_TRUE(IsWindowVisible(grid));
  RECT r{};
  GetWindowRect(grid, &r);
  EXPECT_TRUE(EqualRect(&r, &screen)) << "full screen";
  EXPECT_TRUE(GetWindowLongW(grid, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(Grid().Selected(), 0) << "the cell under the stylus";
  Paint();

  // The header band shows the picture of the screen taken at the opening.
  const int header = Grid().Layout().header;
  // Compared pixel by pixel with the picture from before the drag. At 240x320 the band has 240 *
  // 32 = 7680 pixels, of which more than 7296 must be equal.
  const ScreenGrab after(screen);
  int same = 0;
  for (int y = 0; y < header; ++y)
    for (int x = 0; x < screen.right; ++x) same += before.at(x, y) == after.at(x, y);
  EXPECT_GT(same, screen.right * header * 95 / 100);
  // The selected cell has its frame; an empty cell keeps the picture at its corners.
  const RECT first = CellRect(0), empty = CellRect(4);
  // Here the count is of pixels that changed: over half the cell, so more than 3840 of 7680 for a
  // cell of 80x96.
  int framed = 0;
  for (int y = first.top; y < first.bottom; ++y)
    for (int x = first.left; x < first.right; ++x) framed += before.at(x, y) != after.at(x, y);
  EXPECT_GT(framed, (first.right - first.left) * (first.bottom - first.top) / 2) << "the selected frame";
  EXPECT_EQ(before.at(empty.left + 2, empty.top + 2), after.at(empty.left + 2, empty.top + 2));
  EXPECT_TRUE(testing_device::SaveScreenshot("gesture-grid", false));

  // The stylus leaves the first cell and comes back, so the release has to act on the selection at
  // that moment.
  MoveTo(CellCentre(1));
  EXPECT_EQ(Grid().Selected(), 1) << "the selection follows the stylus";
  MoveTo(CellCentre(0));
  Release();
  EXPECT_FALSE(Grid().IsOpen());
  EXPECT_FALSE(IsWindow(grid));
  ASSERT_EQ(bar->received().size(), 1u);
  EXPECT_EQ(bar->received()[0], BARMSG_START_MENU);
}

TEST_F(GesturesOnDevice, TheHeaderBandDeselectsAndAReleaseOutsideTheRowsRunsNothing) {
  DragTo(CellCentre(0));
  ASSERT_TRUE(Grid().IsOpen());
  ASSERT_EQ(Grid().Selected(), 0);
  MoveTo({CellCentre(0).x, Grid().Layout().header / 2});
  EXPECT_EQ(Grid().Selected(), -1) << "the header band deselects";
  // A y equal to the header height still belongs to the band, although the cell's rectangle starts
  // there. Track takes screen coordinates and changes the selection itself, without touching the
  // fixture's last point.
  EXPECT_FALSE(Grid().Track(CellCentre(0).x, Grid().Layout().header));
  EXPECT_TRUE(Grid().Track(CellCentre(2).x, CellCentre(2).y));
  EXPECT_FALSE(Grid().Track(CellCentre(2).x, GetSystemMetrics(SM_CYSCREEN))) << "below the screen";
  // Brings selection and stylus position back together in the band after the direct Track calls,
  // so the release happens there.
  MoveTo({CellCentre(0).x, Grid().Layout().header / 2});
  Release();
  WaitUntil([] { return false; }, 300ms);
  EXPECT_TRUE(bar->received().empty());
  EXPECT_EQ(OwnDialog(kChooserTitle), nullptr);
}

TEST_F(GesturesOnDevice, WithOneRowTheLowerCellsAreNeitherDrawnNorReached) {
  // Set before the drag, because the cell positions used by the test follow this value.
  common::GetSettings().gestures.rows = 1;
  const RECT screen = Screen();
  DragTo(CellCentre(0));
  ASSERT_TRUE(Grid().IsOpen());
  EXPECT_GE(CellRect(3).top, screen.bottom);
  EXPECT_FALSE(Grid().Track(CellCentre(3).x, CellRect(3).top)) << "below the screen";
  EXPECT_EQ(Grid().Selected(), -1);
  // At 240x320 this is {120, 310}: the middle column of the single row, hence cell 1. With three
  // rows the same point would be in the third row, cell 7.
  MoveTo({screen.right / 2, screen.bottom - 10});
  EXPECT_EQ(Grid().Selected(), 1) << "the one row reaches the bottom";
  Release();
  ASSERT_EQ(bar->received().size(), 1u);
  EXPECT_EQ(bar->received()[0], BARMSG_TASK_MANAGER);
}

TEST_F(GesturesOnDevice, SwitchingAwayClosesTheGridWithoutRunningAnything) {
  DragTo(CellCentre(0));
  ASSERT_TRUE(Grid().IsOpen());
  HWND grid = Grid().Window();
  // The grid has to be in the foreground first, or there would be no deactivation for the next
  // step to cause.
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == grid; }, 3s)) << "the grid is activated";
  HWND today = device->today();
  // Asks again on each turn until the switch has happened. Pumping in between lets the grid
  // receive its deactivation, which closes it.
  ASSERT_TRUE(PumpUntil(
      [&] {
        if (GetForegroundWindow() == today) return true;
        SetForegroundWindow(today);
        return false;
      },
      5s));
  Serve();
  EXPECT_FALSE(Grid().IsOpen());
  EXPECT_FALSE(IsWindow(grid));
  // The button is still down, so this move belongs to the press whose grid was just closed; only a
  // new press may open another.
  MoveTo(CellCentre(1));
  EXPECT_FALSE(Grid().IsOpen()) << "not again during the same press";
  Release();
  EXPECT_TRUE(bar->received().empty());
}

TEST_F(GesturesOnDevice, AHoldShowsChangeVibratesAndItsReleaseOpensTheChooserWhoseContactIsSaved) {
  std::wstring error;
  pim::NewContact zoe;
  zoe.name = L"Zoe";
  zoe.numbers[0] = L"111";
  // The id is kept to recognise the contact in the saved cell, both in memory and after the
  // reload.
  const uint32_t oid = pim::AddContact(zoe, error);
  ASSERT_NE(oid, 0u) << std::string(error.begin(), error.end());

  const int led = common::GetSettings().vibrationMode;
  ASSERT_GE(led, 0) << "the device has vibrators";
  // The count only serves for comparison: later checks look at how far it has grown since this
  // reading, so earlier pulses do not matter.
  const DWORD pulsesBefore = platform::LedOnCount(static_cast<UINT>(led));
  DragTo(CellCentre(2));
  ASSERT_TRUE(Grid().IsOpen());
  EXPECT_EQ(Grid().VibrationDevice(), led);
  EXPECT_GE(platform::LedOnCount(static_cast<UINT>(led)), pulsesBefore + 1) << "a pulse for a new selection";
  const DWORD pulsesSelected = platform::LedOnCount(static_cast<UINT>(led));
  EXPECT_FALSE(Grid().Held());
  PumpFor(800ms);
  EXPECT_TRUE(testing_device::SaveScreenshot("gesture-progress", false));
  ASSERT_TRUE(PumpUntil([&] { return Grid().Held(); }, 3s));
  PumpFor(300ms);
  // At least two further pulses are needed, which a single one at the start of the hold would not
  // satisfy.
  EXPECT_GT(platform::LedOnCount(static_cast<UINT>(led)), pulsesSelected + 1) << "the hold vibrates on every tick";
  platform::LedSettingsInfo now;
  now.LedNum = static_cast<UINT>(led);
  ASSERT_TRUE(platform::GetLedDeviceInfo(platform::kLedSettingsInfoId, &now));
  EXPECT_EQ(now.OffOnBlink, platform::kLedOff) << "each pulse ends";
  // "Change" in white along the top of the cell.
  const RECT cell = CellRect(2);
  const ScreenGrab label({cell.left, cell.top, cell.right, cell.top + 30});
  // The top five pixels of the strip are left out of the count. More than ten pure white pixels
  // are enough, so the check does not depend on the exact shape of the letters.
  EXPECT_GT(label.Count({cell.left, cell.top + 5, cell.right, cell.top + 30}, RGB(255, 255, 255)), 10);
  EXPECT_TRUE(testing_device::SaveScreenshot("gesture-change", false));

  std::wstring buttons[6];
  bool chooserShown = false;
  // The lambda writes to locals of the test by reference. They are read only after Finish() has
  // joined the thread, which is what makes that sound without a lock.
  DialogScript script([&] {
    HWND chooser = AwaitDialog(kChooserTitle);
    if (!chooser) return;
    chooserShown = true;
    for (int i = 0; i < 6; ++i) buttons[i] = testing_device::WindowText(GetDlgItem(chooser, orlo::kChooserButtons[i].id));
    Sleep(500);
    testing_device::SaveScreenshot("gesture-chooser");
    TapChild(GetDlgItem(chooser, IDC_GESTURE_CONTACT));
    HWND contacts = AwaitDialog(pim::kChooserTitle);
    if (!contacts) return;
    HWND list = GetDlgItem(contacts, pim::kChooserListId);
    // A sent message works here because the modal loop on the main thread answers it. The start
    // index -1 searches the list from the top.
    const LRESULT row = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"Zoe"));
    // LB_SETCURSEL does not notify the parent, so the LBN_SELCHANGE a tap would cause is posted by
    // hand. Both go to the same thread's queue, so the selection is set before the dialog hears of
    // it.
    PostMessageW(list, LB_SETCURSEL, row, 0);
    PostMessageW(contacts, WM_COMMAND, MAKEWPARAM(pim::kChooserListId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    Sleep(200);
    TapChild(GetDlgItem(contacts, IDOK));
  });
  Release();  // the chooser runs inside
  script.Finish();
  ASSERT_TRUE(chooserShown) << testing_device::DescribeWindows();
  const wchar_t* english[6] = {L"Start menu", L"Task manager", L"Tabbed panel", L"Today", L"Shortcut", L"Contact"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(buttons[i], english[i]);
  EXPECT_TRUE(bar->received().empty()) << "the held cell's action did not run";
  EXPECT_EQ(OwnDialog(kChooserTitle), nullptr);

  const auto& action = common::GetSettings().gestures.cells[2].action;
  ASSERT_TRUE(action);
  EXPECT_EQ(action->kind, common::kGestureContact);
  EXPECT_EQ(action->contactId, oid);
  // Saved at once, and read back by a reload.
  panel.reset();
  common::DestroySettings();
  // Fetched again because the earlier reference pointed into the settings that were just
  // destroyed.
  const auto& reloaded = common::GetSettings().gestures.cells[2].action;
  ASSERT_TRUE(reloaded) << "zovodad.ini holds the new cell";
  EXPECT_EQ(reloaded->kind, common::kGestureContact);
  EXPECT_EQ(reloaded->contactId, oid);
  ASSERT_TRUE(common::GetSettings().gestures.cells[0].action) << "the other cells are kept";
  EXPECT_EQ(common::GetSettings().gestures.cells[0].action->message, static_cast<int>(BARMSG_START_MENU));
}

TEST_F(GesturesOnDevice, AReleaseOnAnEmptyCellOpensTheChooserAndCancelChangesNothing) {
  DragTo(CellCentre(4));
  ASSERT_EQ(Grid().Selected(), 4);
  bool chooserShown = false;
  DialogScript script([&] {
    HWND chooser = AwaitDialog(kChooserTitle);
    if (!chooser) return;
    chooserShown = true;
    // A contact chooser that is cancelled leaves the chooser open.
    TapChild(GetDlgItem(chooser, IDC_GESTURE_CONTACT));
    if (HWND contacts = AwaitDialog(pim::kChooserTitle)) PostMessageW(contacts, WM_COMMAND, IDCANCEL, 0);
    Sleep(300);
    if (!OwnDialog(kChooserTitle)) return;
    PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
  });
  Release();
  script.Finish();
  EXPECT_TRUE(chooserShown);
  EXPECT_EQ(OwnDialog(kChooserTitle), nullptr) << "Cancel ended it";
  EXPECT_FALSE(common::GetSettings().gestures.cells[4].action);
  // SetUp deleted the file, so its absence shows that the cancelled chooser wrote nothing.
  EXPECT_EQ(GetFileAttributesW(testing_device::kOrloSettingsFile), INVALID_FILE_ATTRIBUTES) << "nothing saved";
}

// The chooser's pickers are the bar's small dialogs: the skin image chooser
// for a bar message, the file browser for a shortcut, which opens in the
// system's start menu folder (a browse that is cancelled leaves the
// chooser open and its start folder where it was).
TEST_F(GesturesOnDevice, TheShortcutAndBarMessageButtonsTakeWhatTheDialogsPick) {
  const std::wstring startMenu = platform::SpecialFolderPath(platform::kFolderStartMenu);
  ASSERT_FALSE(startMenu.empty());
  const std::wstring folder = startMenu + L"\\Gesture picks";
  const std::wstring file = folder + L"\\tool.txt";
  CreateDirectoryW(folder.c_str(), nullptr);
  CloseHandle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));

  std::wstring firstStart, secondStart, image;
  bool shortcutPicked = false;
  {
    // The inner block ends the script's life: its destructor joins the thread before the picked
    // values are checked below.
    DialogScript script([&] {
      HWND chooser = AwaitDialog(kChooserTitle);
      if (!chooser) return;
      TapChild(GetDlgItem(chooser, IDC_GESTURE_SHORTCUT));
      HWND browse = dialogs_test::WaitForDialog(kBrowse);
      if (!browse) return;
      firstStart = dialogs_test::TextOf(GetDlgItem(browse, IDC_BROWSE_PATH));
      HWND list = dialogs_test::ListOf(browse);
      EXPECT_GE(dialogs_test::RowOf(list, L"Gesture picks"), 0) << testing::PrintToString(dialogs_test::Rows(list));
      // Tapping the folder's row enters it. The script waits for the path to change before
      // cancelling, so the browse really has moved away from its start folder.
      dialogs_test::TapRow(list, dialogs_test::RowOf(list, L"Gesture picks"));
      EXPECT_TRUE(dialogs_test::WaitForText(GetDlgItem(browse, IDC_BROWSE_PATH), folder));
      dialogs_test::TapSoftKey(browse, IDCANCEL);
      dialogs_test::WaitForDialogGone(kBrowse);
      if (!OwnDialog(kChooserTitle)) return;  // a cancelled pick keeps the chooser open
      TapChild(GetDlgItem(chooser, IDC_GESTURE_SHORTCUT));
      browse = dialogs_test::WaitForDialog(kBrowse);
      if (!browse) return;
      secondStart = dialogs_test::TextOf(GetDlgItem(browse, IDC_BROWSE_PATH));
      list = dialogs_test::ListOf(browse);
      dialogs_test::TapRow(list, dialogs_test::RowOf(list, L"Gesture picks"));
      EXPECT_TRUE(dialogs_test::WaitForText(GetDlgItem(browse, IDC_BROWSE_PATH), folder));
      // The list may show the name with or without its extension, so both forms are tried; -1
      // means neither was there.
      const int row = dialogs_test::RowOf(list, L"tool.txt") >= 0 ? dialogs_test::RowOf(list, L"tool.txt")
                                                                   : dialogs_test::RowOf(list, L"tool");
      EXPECT_GE(row, 0) << testing::PrintToString(dialogs_test::Rows(list));
      dialogs_test::TapRow(list, row);
      dialogs_test::TapSoftKey(browse, IDOK);
      shortcutPicked = true;
    });
    // Called directly, without the grid. It blocks until the dialogs are done and returns true
    // when an action was picked, as opposed to false on a cancel.
    EXPECT_TRUE(orlo::ChooseAction(common::GetSettings().gestures.cells[6]));
  }
  EXPECT_TRUE(shortcutPicked);
  EXPECT_EQ(firstStart, startMenu);
  EXPECT_EQ(secondStart, startMenu) << "a cancelled browse moves the start folder nowhere";
  const auto& shortcut = common::GetSettings().gestures.cells[6].action;
  ASSERT_TRUE(shortcut);
  EXPECT_EQ(shortcut->kind, common::kGestureShortcut);
  EXPECT_EQ(shortcut->path, file);
  EXPECT_TRUE(shortcut->ShowsFileIcon());

  {
    DialogScript script([&] {
      HWND chooser = AwaitDialog(kChooserTitle);
      if (!chooser) return;
      TapChild(GetDlgItem(chooser, IDC_GESTURE_TODAY));
      // The image chooser has the same title as the file browser, so the same helpers find and
      // drive it.
      HWND images = dialogs_test::WaitForDialog(kBrowse);
      if (!images) return;
      HWND list = dialogs_test::ListOf(images);
      const auto rows = dialogs_test::Rows(list);
      if (rows.empty()) return;
      image = rows.front();
      dialogs_test::TapRow(list, 0);
      dialogs_test::TapSoftKey(images, IDOK);
    });
    EXPECT_TRUE(orlo::ChooseAction(common::GetSettings().gestures.cells[7]));
  }
  ASSERT_FALSE(image.empty()) << "the skins folder has images of the taskbar's height";
  const auto& today = common::GetSettings().gestures.cells[7].action;
  ASSERT_TRUE(today);
  EXPECT_EQ(today->kind, common::kGestureBarMessage);
  EXPECT_EQ(today->message, static_cast<int>(BARMSG_GO_TODAY));
  EXPECT_EQ(today->imageName, image);
  // A new set of cells, separate from the panel's, so the picture has to be made from the settings
  // just stored.
  orlo::GestureActions cells;
  const orlo::Cell* cell = cells.CellOf(common::GetSettings().gestures, 7);
  ASSERT_NE(cell, nullptr);
  EXPECT_NE(cell->GetImage(), nullptr) << "the picture from the skins folder";
  // The file goes first, since RemoveDirectoryW removes only empty folders.
  DeleteFileW(file.c_str());
  RemoveDirectoryW(folder.c_str());
}

TEST_F(GesturesOnDevice, TheChooserSpeaksTheSecondLanguage) {
  // Loaded before the chooser opens. The dialog is still found by the same title, so the button's
  // text is what shows the change; SetUp loads English again for the next test.
  common::GetLangTable().LoadLanguage(L"german.lang.txt");
  std::wstring start, cancel;
  DialogScript script([&] {
    HWND chooser = AwaitDialog(kChooserTitle);
    if (!chooser) return;
    start = testing_device::WindowText(GetDlgItem(chooser, IDC_GESTURE_START_MENU));
    Sleep(500);
    testing_device::SaveScreenshot("gesture-chooser-german");
    PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_FALSE(orlo::ChooseAction(common::GetSettings().gestures.cells[5]));
  // Needed before reading the text: the script's thread writes it and may still be in its closing
  // pauses.
  script.Finish();
  EXPECT_EQ(start, L"Startmen\u00fc");
}

TEST_F(GesturesOnDevice, InvisibleModeShowsNoWindowDecodesNoImageAndStillRuns) {
  common::GetSettings().gestures.hideIcons = true;
  const ScreenGrab before(Screen());
  DragTo(CellCentre(0));
  ASSERT_TRUE(Grid().IsOpen()) << "a window for the timer and the deactivation";
  HWND grid = Grid().Window();
  EXPECT_FALSE(IsWindowVisible(grid));
  RECT r{};
  GetWindowRect(grid, &r);
  EXPECT_EQ(r.right - r.left, 0);
  EXPECT_EQ(r.bottom - r.top, 0);
  EXPECT_EQ(Grid().Selected(), 0);
  // MadeCell only reports a cell that already exists, so asking does not create one.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(panel->GestureCells().MadeCell(i), nullptr) << "nothing made before the release";
  PumpFor(200ms);
  const ScreenGrab after(Screen());
  // Below the system taskbar, whose clock and pressed task panel may change
  // on their own.
  RECT taskbar{};
  GetWindowRect(FindWindowW(platform::kSystemTaskbarClass, nullptr), &taskbar);
  int changed = 0;
  // Samples every fourth pixel both ways, one in sixteen, and tolerates up to four differences.
  for (int y = taskbar.bottom; y < before.rect().bottom; y += 4)
    for (int x = 0; x < before.rect().right; x += 4) changed += before.at(x, y) != after.at(x, y);
  EXPECT_LT(changed, 5) << "the screen shows what it showed";
  Release();
  ASSERT_EQ(bar->received().size(), 1u);
  EXPECT_EQ(bar->received()[0], BARMSG_START_MENU);
  // The release makes just the cell it runs, and that one without a picture; the others stay
  // unmade.
  ASSERT_NE(panel->GestureCells().MadeCell(0), nullptr);
  EXPECT_EQ(panel->GestureCells().MadeCell(0)->GetImage(), nullptr) << "no image decoded";
  for (int i = 1; i < 9; ++i) EXPECT_EQ(panel->GestureCells().MadeCell(i), nullptr);
}

}  // namespace
