// The drop-down popup on the device: the bar window's three popup messages
// open and close it, only one is ever shown, it closes when another window
// becomes active or on message 2024, it is moved left to fit the screen and
// paints its content over the background through a back buffer. The bar
// window and the popup are orlo's own, made in this process; other programs
// are the device's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bar/core/AppState.h"
#include "bar/app/BarWindow.h"
#include "bar/app/Lifecycle.h"
#include "bar/popup/MenuEntry.h"
#include "bar/core/MenuFont.h"
#include "bar/popup/ScrollView.h"
#include "bar/panel/TabbedPanel.h"
#include "bar/popup/PopupHost.h"
#include "common/BarMessages.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "common/appearance/Skin.h"
#include "platform/FileChange.h"
#include "platform/Handles.h"
#include "platform/SpecialFolders.h"
#include "support/DeviceHarness.h"

namespace {

using testing_device::BootedDevice;
using testing_device::WaitUntil;

// Text is white and the mark is this red, so a pixel of exactly this value shows that the content
// was painted.
constexpr COLORREF kMarkColour = RGB(220, 30, 40);

// A content that records what the popup asks of it and paints a mark and a
// few lines of text.
class RecordingContent : public orlo::PopupContent {
 public:
  explicit RecordingContent(SIZE size) : size(size) {}
  void Attach(HWND window, const RECT& rect) override {
    attachedTo = window;
    attachRect = rect;
  }
  // Counted rather than flagged, so that a test expecting 1 also catches a second close notice.
  void OnClosed() override { ++closed; }
  void Paint(HDC dc) override {
    ++paints;
    platform::UniqueBrush mark(CreateSolidBrush(kMarkColour));
    RECT box{10, 10, 50, 30};
    FillRect(dc, &box, mark.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    const wchar_t* lines[] = {L"Notes", L"Tasks", L"Calculator", L"Reminder"};
    int y = 40;
    for (const wchar_t* line : lines) {
      TextOutW(dc, 10, y, line, static_cast<int>(wcslen(line)));
      y += 20;
    }
  }
  LRESULT HandleMessage(HWND, UINT message, WPARAM, LPARAM) override {
    if (message == WM_LBUTTONDOWN) ++taps;
    return 0;
  }
  SIZE GetPreferredSize() override { return size; }
  // The 7 is an arbitrary result that a default handler would hardly give; a test uses it to see
  // that the popup hands back the content's own answer.
  LRESULT KeyDown(HWND, WPARAM key, LPARAM) override {
    lastKey = key;
    return 7;
  }

  SIZE size;
  HWND attachedTo = nullptr;
  RECT attachRect{};
  int closed = 0, paints = 0, taps = 0;
  WPARAM lastKey = 0;
};

// Looks the popup up by window class among the top-level windows, independently of what the host
// believes. A popup that exists but is hidden counts as none.
HWND ShownPopup() {
  HWND popup = FindWindowW(kPopupWindowClass, nullptr);
  return popup && IsWindowVisible(popup) ? popup : nullptr;
}

// Reads from the screen's DC and not the window's, so it sees what the display shows, including
// another window lying on top. A point off the screen gives CLR_INVALID.
COLORREF ScreenPixel(HWND window, int x, int y) {
  POINT at{x, y};
  ClientToScreen(window, &at);
  platform::WindowDc screen(nullptr);
  return GetPixel(screen.get(), at.x, at.y);
}

class Popup : public ::testing::Test {
 protected:
  // Runs once for all the tests. The window class has to be registered before SetUp can create a
  // bar window, and a second registration in the same process is avoided.
  static void SetUpTestSuite() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
    common::GetLangTable().instance = instance;
    orlo::RegisterBarWindowClass(instance);
  }

  // Gives each test its own booted device, bar window and pair of recording contents. The raw
  // pointers are taken before the move, because the host owns the contents afterwards and the
  // tests still have to read what they recorded.
  void SetUp() override {
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
    bar = orlo::CreateBarWindow(GetModuleHandleW(nullptr));
    ASSERT_NE(bar, nullptr);
    orlo::App().barWindow = bar;
    auto menu = std::make_unique<RecordingContent>(SIZE{120, 140});
    startMenu = menu.get();
    orlo::GetPopupHost().SetStartMenuContent(std::move(menu));
    auto panel = std::make_unique<RecordingContent>(SIZE{160, 100});
    tabbedPanel = panel.get();
    orlo::GetPopupHost().SetTabbedPanelContent(std::move(panel));
  }

  // The host goes first, while the bar window still exists; the lookup then shows that a popup
  // left open by a test was really destroyed.
  void TearDown() override {
    orlo::DestroyPopupHost();
    EXPECT_EQ(FindWindowW(kPopupWindowClass, nullptr), nullptr) << "the host leaves no popup behind";
    DestroyWindow(bar);
  }

  static RECT TaskPanelRect() { return common::ZoneRect(common::GetSettings().taskPanelGeometry); }

  std::unique_ptr<BootedDevice> device;
  HWND bar = nullptr;
  RecordingContent* startMenu = nullptr;
  RecordingContent* tabbedPanel = nullptr;
};

TEST_F(Popup, TheStartMenuMessageOpensThePopupAndTheSecondClosesIt) {
  // Posted, not sent, so nothing opens until this thread's queue is dispatched; hence the wait.
  // The sent messages in the other tests are finished when the call returns.
  PostMessageW(bar, BARMSG_START_MENU, 0, 0);
  HWND popup = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (popup = ShownPopup()) != nullptr; }));
  RECT at{};
  GetWindowRect(popup, &at);
  EXPECT_EQ(at.left, 0);
  // The popup hangs directly below the task panel, and its size is the 120 by 140 that the content
  // asked for.
  EXPECT_EQ(at.top, TaskPanelRect().bottom);
  EXPECT_EQ(at.right - at.left, 120);
  EXPECT_EQ(at.bottom - at.top, 140);
  EXPECT_EQ(GetWindowLongW(popup, GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
            WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  EXPECT_EQ(startMenu->attachedTo, popup);
  RECT client{};
  GetClientRect(popup, &client);
  EXPECT_TRUE(EqualRect(&startMenu->attachRect, &client));
  EXPECT_EQ(orlo::CurrentPopupWindow(), popup);

  // The result tells the two cases apart: 1 when an open popup was closed, 0 when the message went
  // on to its own work.
  EXPECT_EQ(SendMessageW(bar, BARMSG_START_MENU, 0, 0), 1) << "the second message only closes";
  EXPECT_EQ(ShownPopup(), nullptr);
  EXPECT_EQ(startMenu->closed, 1);
  EXPECT_EQ(orlo::CurrentPopupContent(), startMenu) << "the content stays current after closing";
  EXPECT_EQ(orlo::CurrentPopupWindow(), nullptr);
}

TEST_F(Popup, AnotherPopupMessageWhileOneIsOpenOnlyClosesIt) {
  ASSERT_EQ(SendMessageW(bar, BARMSG_START_MENU, 0, 0), 0);
  ASSERT_NE(ShownPopup(), nullptr);
  // Each round starts with the start menu open, sends a different popup message and opens the
  // start menu again, so it is still open after the loop and must be closed before the tabbed
  // panel can open.
  for (UINT message : {BARMSG_TABBED_PANEL, BARMSG_TASK_MANAGER}) {
    EXPECT_EQ(SendMessageW(bar, message, 0, 0), 1);
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_EQ(tabbedPanel->attachedTo, nullptr) << "nothing else was opened";
    ASSERT_EQ(SendMessageW(bar, BARMSG_START_MENU, 0, 0), 0);
  }
  // With none shown the tabbed panel opens at the task panel's left edge.
  ASSERT_EQ(SendMessageW(bar, BARMSG_START_MENU, 0, 0), 1);
  ASSERT_EQ(SendMessageW(bar, BARMSG_TABBED_PANEL, 0, 0), 0);
  HWND popup = ShownPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(tabbedPanel->attachedTo, popup);
  RECT at{};
  GetWindowRect(popup, &at);
  const RECT panel = TaskPanelRect();
  const int screen = GetSystemMetrics(SM_CXSCREEN);
  // The content is 160 wide. On a screen of 240 with the task panel starting at 100, the popup
  // would end at 260, so it moves left to 80.
  EXPECT_EQ(at.left, std::min<int>(panel.left, screen - 160));
  EXPECT_EQ(at.top, panel.bottom);
}

TEST_F(Popup, TheTaskManagerMessageOpensNothingWithoutATaskPanel) {
  // A result of 0 here does not mean that something opened, so the window is looked up as well.
  EXPECT_EQ(SendMessageW(bar, BARMSG_TASK_MANAGER, 0, 0), 0);
  EXPECT_EQ(ShownPopup(), nullptr);
}

// (The start menu and the tabbed panel make their contents on first use.)
TEST_F(Popup, WithoutAContentNothingOpens) {
  EXPECT_FALSE(orlo::ShowPopup(orlo::GetPopupHost(), nullptr, 0, 0));
  EXPECT_EQ(ShownPopup(), nullptr);
}

TEST_F(Popup, TheTabbedPanelMessageMakesThePanelOnFirstUse) {
  // Takes away the recording content set by SetUp, so the message finds none and has to make one.
  // tabbedPanel must not be used after this line.
  orlo::GetPopupHost().SetTabbedPanelContent(nullptr);
  EXPECT_EQ(SendMessageW(bar, BARMSG_TABBED_PANEL, 0, 0), 0);
  EXPECT_NE(ShownPopup(), nullptr);
  EXPECT_NE(dynamic_cast<orlo::TabbedPanel*>(orlo::GetPopupHost().TabbedPanelContent()), nullptr);
}

TEST_F(Popup, AskingForAPopupWhileOneIsShownOnlyClosesIt) {
  // ShowPopup follows the same rule as the messages: the second call closes what is open and
  // returns false without attaching the content it was given.
  ASSERT_TRUE(orlo::ShowPopup(orlo::GetPopupHost(), startMenu, 0, 30));
  EXPECT_FALSE(orlo::ShowPopup(orlo::GetPopupHost(), tabbedPanel, 0, 30));
  EXPECT_EQ(ShownPopup(), nullptr);
  EXPECT_EQ(startMenu->closed, 1);
  EXPECT_EQ(tabbedPanel->attachedTo, nullptr);
}

// Checks the left edge as the smaller of x and screen minus width. With a screen of 240, a width
// of 300 gives -60, 140 ends exactly at the edge and keeps 100, and 141 gives 99.
TEST_F(Popup, APopupIsMovedLeftToFitTheScreen) {
  const int screen = GetSystemMetrics(SM_CXSCREEN);
  struct Case {
    int x, width, left;
  } cases[] = {
      {100, screen + 60, -60},         // wider than the screen: x may go negative
      {100, screen - 100, 100},        // ends exactly at the edge: kept
      {100, screen - 99, 99},          // one pixel over
      {0, 80, 0},
  };
  for (const Case& c : cases) {
    RecordingContent content(SIZE{c.width, 60});
    ASSERT_TRUE(orlo::ShowPopup(orlo::GetPopupHost(), &content, c.x, 40));
    RECT at{};
    GetWindowRect(ShownPopup(), &at);
    EXPECT_EQ(at.left, c.left) << "x " << c.x << " width " << c.width;
    EXPECT_EQ(at.top, 40) << "y is never adjusted";
    // The content lives on the stack for one round, so the host must let go of it before the round
    // ends. This also closes the popup, without which the next ShowPopup would only close and
    // return false.
    orlo::ForgetPopupContent(&content);
    EXPECT_EQ(ShownPopup(), nullptr);
  }
}

TEST_F(Popup, BringingAnotherProgramForwardClosesIt) {
  testing_device::DeviceProcess notes = device->StartSample(L"notes");
  HWND other = notes.WaitForWindow();
  ASSERT_NE(other, nullptr);
  // The other program's window has to be finished opening first; if it came forward later by
  // itself, it would close the popup too early.
  testing_device::Settle(other);
  ASSERT_EQ(SendMessageW(bar, BARMSG_START_MENU, 0, 0), 0);
  HWND popup = ShownPopup();
  ASSERT_NE(popup, nullptr);
  // The popup closes on losing activation, so it must really be in front before the other window
  // is brought forward.
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == popup; }));
  SetForegroundWindow(other);
  EXPECT_TRUE(WaitUntil([&] { return ShownPopup() == nullptr; })) << testing_device::DescribeWindows();
  EXPECT_EQ(startMenu->closed, 1);
}

TEST_F(Popup, MessageTwentyTwentyFourClosesItAndKeysGoToTheContent) {
  ASSERT_EQ(SendMessageW(bar, BARMSG_START_MENU, 0, 0), 0);
  HWND popup = ShownPopup();
  ASSERT_NE(popup, nullptr);
  // Keys take their own path to KeyDown, while the button press below arrives through
  // HandleMessage.
  EXPECT_EQ(SendMessageW(popup, WM_KEYDOWN, VK_DOWN, 0), 7);
  EXPECT_EQ(startMenu->lastKey, WPARAM(VK_DOWN));
  SendMessageW(popup, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(startMenu->taps, 1) << "messages the popup does not answer reach the content";
  EXPECT_EQ(SendMessageW(popup, orlo::kPopupCloseMessage, 0, 0), 1);
  // The window is destroyed, not merely hidden, which ShownPopup could not tell apart.
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_EQ(startMenu->closed, 1);
}

TEST_F(Popup, ItPaintsTheContentOverTheBackground) {
  ASSERT_EQ(SendMessageW(bar, BARMSG_START_MENU, 0, 0), 0);
  HWND popup = ShownPopup();
  ASSERT_NE(popup, nullptr);
  // Invalidates the window and has it painted before the call returns, so the wait below does not
  // depend on an earlier paint.
  RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_TRUE(WaitUntil([&] { return startMenu->paints > 0; }));
  testing_device::Settle(popup);
  // The display shows the new window's picture a moment after it was
  // painted; on a busy machine that moment can be long.
  if (!WaitUntil([&] { return ScreenPixel(popup, 20, 20) == kMarkColour; }, std::chrono::seconds(5))) {
    RECT at{};
    GetWindowRect(popup, &at);
    ADD_FAILURE() << "the screen shows " << std::hex << ScreenPixel(popup, 20, 20) << std::dec
                  << " at (20, 20) of the popup at (" << at.left << ", " << at.top << ")-(" << at.right << ", "
                  << at.bottom << "), painted " << startMenu->paints
                  << " times, in front: " << (GetForegroundWindow() == popup) << "\n"
                  << testing_device::DescribeWindows();
    testing_device::SaveScreenshot("popup-mark-missing");
  }
  // A failed read would also differ from the mark's colour and let the next check pass, so it is
  // ruled out first. The point (110, 130) lies inside the 120 by 140 popup, clear of the mark and
  // the text lines.
  EXPECT_NE(ScreenPixel(popup, 110, 130), CLR_INVALID);
  EXPECT_NE(ScreenPixel(popup, 110, 130), kMarkColour) << "outside the mark the background shows";
  EXPECT_TRUE(testing_device::SaveScreenshot("popup"));
  EXPECT_EQ(ShownPopup(), popup) << "still open after the screenshot";
}

// A list as the popups show them: rows of icon and text with a selection.
class ProgramList : public orlo::ScrollView {
 public:
  // Each row is measured before its height is added, so contentHeight ends up as the sum of all
  // row heights. The icons are copies because the stock icon is shared.
  explicit ProgramList(common::Skin* skin) : ScrollView(skin) {
    for (const wchar_t* name : {L"Notes", L"Tasks", L"Calculator", L"Reminder", L"Messaging", L"Phone", L"Settings"}) {
      auto row = std::make_unique<orlo::MenuEntry>(CopyIcon(LoadIconW(nullptr, IDI_APPLICATION)), name);
      orlo::MeasureRow(*row);
      contentHeight += row->height;
      rows.push_back(std::move(row));
    }
  }
  int GetRowCount() override { return static_cast<int>(rows.size()); }
  orlo::MenuEntry* GetRow(int index) override { return rows[index].get(); }
  void Activate() override { ++activated; }

  std::vector<std::unique_ptr<orlo::MenuEntry>> rows;
  int activated = 0;
};

// Between the platform and the bar window: notes the path of every
// file-change record on its way in.
std::vector<std::wstring> g_changedPaths;
// The bar window's own procedure, kept while NoteFileChanges stands in for it; messages are passed
// on to it and the test puts it back at the end.
WNDPROC g_barProc = nullptr;
LRESULT CALLBACK NoteFileChanges(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The lParam is read only after it has been recognised as a record. The path is copied before
  // the message is passed on, since the record need not outlive the bar's handling; a record
  // without a path is noted as an empty string.
  if (message == BARMSG_FILE_CHANGED && platform::FileChangeIsRecord(lParam)) {
    auto record = reinterpret_cast<const platform::FileChangeRecord*>(lParam);
    g_changedPaths.push_back(record->path ? record->path : L"");
  }
  return CallWindowProcW(g_barProc, window, message, wParam, lParam);
}

bool Noted(const std::wstring& path) {
  for (const auto& p : g_changedPaths)
    if (p == path) return true;
  return false;
}

// CREATE_ALWAYS replaces a file left by an earlier run, and the handle is closed on return. A
// failed assertion leaves this helper alone, so the calling test goes on and then fails at its
// wait.
void CreateEmptyFile(const std::wstring& path) {
  platform::UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  ASSERT_TRUE(file) << "cannot create the test file";
}

TEST_F(Popup, AFileUnderTheStartMenuFolderClosesThePopupAndEveryRecordIsFreed) {
  constexpr int kFolderDocuments = 5;
  const std::wstring startMenuFolder = platform::SpecialFolderPath(platform::kFolderStartMenu);
  const std::wstring documents = platform::SpecialFolderPath(kFolderDocuments, true);
  ASSERT_FALSE(startMenuFolder.empty());
  ASSERT_FALSE(documents.empty());
  const std::wstring inside = startMenuFolder + L"\\Programs\\Orlo test entry.txt";
  const std::wstring outside = documents + L"\\Orlo test note.txt";
  // The list is global and would otherwise still hold paths from an earlier run of the test in
  // this process.
  g_changedPaths.clear();
  g_barProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NoteFileChanges)));
  ASSERT_TRUE(platform::FileChangeRegister(bar, BARMSG_FILE_CHANGED, platform::kFileChangeAllEvents, true));
  ASSERT_EQ(SendMessageW(bar, BARMSG_START_MENU, 0, 0), 0);
  ASSERT_NE(ShownPopup(), nullptr);

  // The outside file comes first, while the popup is open, because the inside file closes it.
  CreateEmptyFile(outside);
  ASSERT_TRUE(WaitUntil([&] { return Noted(outside); })) << "the file outside was not reported";
  EXPECT_NE(ShownPopup(), nullptr) << "a file outside the Start Menu folder leaves the start menu alone";

  CreateEmptyFile(inside);
  ASSERT_TRUE(WaitUntil([&] { return Noted(inside); })) << "the file inside was not reported";
  // No further wait is needed: NoteFileChanges notes the path and calls the bar's procedure within
  // one message, so the bar has dealt with the record by the time the wait sees the path.
  EXPECT_EQ(ShownPopup(), nullptr) << "the start menu is closed to be built again";
  EXPECT_EQ(startMenu->closed, 1);

  DeleteFileW(inside.c_str());
  DeleteFileW(outside.c_str());
  // The condition is never true, so this waits the full half second, giving the records of the two
  // deletions time to arrive before the window is deregistered.
  WaitUntil([] { return false; }, std::chrono::milliseconds(500));
  platform::FileChangeDeregister(bar);
  EXPECT_TRUE(WaitUntil([] { return platform::FileChangeOutstandingRecords() == 0; }))
      << platform::FileChangeOutstandingRecords() << " records were not freed";
  // Put back after the last record has been waited for, so that TearDown destroys the bar with its
  // own procedure.
  SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_barProc));
}

TEST_F(Popup, AListPopupShowsItsRowsAndSelectionOverTheSkin) {
  common::Skin& skin = common::GetSkin();
  // Theme, backgrounds, icon size and font are all set before the list is made, because
  // ProgramList measures its rows in its constructor.
  skin.LoadTheme(common::GetSettings().barOptions->Theme);
  orlo::RebuildSkinBackgrounds();
  orlo::App().menuIconSize = orlo::MenuIconSize(common::GetSettings());
  orlo::RebuildMenuFont();
  ProgramList list(&skin);
  ASSERT_TRUE(orlo::ShowPopup(orlo::GetPopupHost(), &list, 0, TaskPanelRect().bottom));
  HWND popup = ShownPopup();
  ASSERT_NE(popup, nullptr);
  SendMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);  // the second row
  RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  testing_device::Settle(popup);
  WaitUntil([] { return false; }, std::chrono::milliseconds(300));
  const orlo::MenuEntry& first = *list.rows[0];
  // A point of the selected row away from its icon and text.
  RECT client{};
  GetClientRect(popup, &client);
  // The middle of the second row, counted from the top of an unscrolled list: with rows of 20
  // pixels, 20 + 10 = 30.
  const int y = first.height + list.rows[1]->height / 2;
  COLORREF selected{};
  {
    platform::UniqueBrush probe;
    LOGBRUSH brush{};
    // The expected colour is read from the skin's brush, so the test holds for whichever theme the
    // settings name.
    GetObjectW(skin.MenuSelectedBackgroundBrush(), sizeof(brush), &brush);
    selected = brush.lbColor;
  }
  EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(popup, client.right - 8, y) == selected; }, std::chrono::seconds(5)))
      << "the selection is drawn with the scheme's brush";
  EXPECT_TRUE(testing_device::SaveScreenshot("popup-list"));
  // The list is a local and keeps a pointer to the skin, so the host forgets it before the skin is
  // destroyed and before it leaves scope.
  orlo::ForgetPopupContent(&list);
  common::DestroySkin();
}

TEST_F(Popup, AFileChangeMessageWithoutARecordDoesNothing) {
  ASSERT_EQ(SendMessageW(bar, BARMSG_START_MENU, 0, 0), 0);
  EXPECT_EQ(SendMessageW(bar, BARMSG_FILE_CHANGED, 0, 0), 0);
  // Posted by someone else, an lParam of ours it is not.
  alignas(8) unsigned char foreign[32] = {};
  // The buffer is a valid, aligned address, so the null check alone cannot turn it away; it has to
  // be recognised as no record. The popup staying open shows that the message was ignored.
  EXPECT_EQ(SendMessageW(bar, BARMSG_FILE_CHANGED, 2, reinterpret_cast<LPARAM>(foreign)), 0);
  EXPECT_NE(ShownPopup(), nullptr);
}

}  // namespace
