// The tabbed panel over the whole bar in the test process on a booted
// device: opened by the bar's panel message, driven by real stylus taps and
// drags through the device's remote control, with real panel files, the
// device's sound state, and screenshots on every screen.
#include <gtest/gtest.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "bar/app/Lifecycle.h"
#include "bar/core/AppState.h"
#include "bar/panel/LevelCell.h"
#include "bar/panel/SoundSources.h"
#include "bar/panel/TabbedPanel.h"
#include "bar/popup/PopupHost.h"
#include "common/BarMessages.h"
#include "common/appearance/Skin.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "panel/PanelTesting.h"
#include "state/Devctl.h"
#include "support/DeviceHarness.h"
#include "platform/PimStore.h"

namespace {

using namespace panel_testing;

// Records what the stylus asked of the editing menus, which the panel
// itself leaves to come.
class RecordingPanel : public orlo::TabbedPanel {
 public:
  // The base class is not called, so no menu opens and the panel stays up for the next tap.
  void ShowAddMenu(int x, int y) override { calls.push_back(L"add " + Where(x, y)); }
  void ShowTabMenu(int x, int y) override { calls.push_back(L"tab " + Where(x, y)); }
  void ShowNewTabProperties() override { calls.push_back(L"new tab"); }
  // In the order the stylus caused them; tests compare the whole list, so an extra call fails as
  // surely as a missing one.
  std::vector<std::wstring> calls;

 private:
  std::wstring Where(int x, int y) {
    // Turns the pixel position into column and row, so expected texts such as "add 0,3" hold for
    // any cell size.
    const POINT at = GridPosition(x, y);
    return std::to_wstring(at.x) + L"," + std::to_wstring(at.y);
  }
};

// Long enough that the 80 ms taps are never holds.
constexpr DWORD kHoldTimeMs = 300;

// For commands where only success matters; the output is dropped.
bool Devctl(const std::wstring& arguments) { return testing_device::RunDevctl(arguments).exitCode == 0; }

class PanelOnDevice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The device's registry lacks the association that gives a program
    // file its own icon.
    const wchar_t value[] = L"exefile";
    // A null value name sets the key's default value. The size is in bytes and includes the
    // terminating null: eight characters, 16 bytes.
    RegSetKeyValueW(HKEY_CLASSES_ROOT, L".exe", nullptr, REG_SZ, value, sizeof(value));
  }

  void SetUp() override {
    common::SetProgramFolder(kProgramFolder);
    // Done before the bar starts, so that each test begins without a panel file unless it writes
    // one itself.
    DeleteFileW(PanelFilePath().c_str());
    device = std::make_unique<testing_device::BootedDevice>();
    ASSERT_TRUE(device->ok());
    ASSERT_TRUE(testing_device::SetHoldTime(kHoldTimeMs));
    // The bar comes up only after the device has booted, and its window is then taken from the
    // application state.
    orlo::InitBar(GetModuleHandleW(nullptr));
    bar = orlo::App().barWindow;
    ASSERT_NE(bar, nullptr);
  }
  void TearDown() override {
    // The device is a member and so outlives this method; the bar is shut down and the hold time
    // reset while the device is still there.
    orlo::Shutdown();
    DestroyWindow(bar);
    DeleteFileW(PanelFilePath().c_str());
    testing_device::SetHoldTime(0);
  }

  // Opens the panel through the bar's message, with a recording panel.
  RecordingPanel* Open() {
    auto made = std::make_unique<RecordingPanel>();
    // The pointer is taken before ownership moves to the popup host. It is only borrowed: each new
    // Open hands the host another panel, so callers must go on with the newly returned pointer.
    RecordingPanel* panel = made.get();
    orlo::GetPopupHost().SetTabbedPanelContent(std::move(made));
    // Posted and not sent, so the call returns before the popup exists and the wait below is
    // needed.
    PostMessageW(bar, BARMSG_TABBED_PANEL, 0, 0);
    EXPECT_TRUE(testing_device::WaitUntil([] { return orlo::CurrentPopupWindow() != nullptr; }));
    popup = orlo::CurrentPopupWindow();
    // After a timeout the window is null; the expectation above has recorded the failure, and
    // callers assert popup before using it.
    if (popup) testing_device::Settle(popup);
    return panel;
  }
  // The panel works in the popup's client coordinates, the remote control in those of the screen.
  POINT Screen(int x, int y) const {
    POINT at{x, y};
    ClientToScreen(popup, &at);
    return at;
  }
  std::wstring At(POINT p) const { return std::to_wstring(p.x) + L" " + std::to_wstring(p.y); }
  bool Tap(int x, int y) { return Devctl(L"hold " + At(Screen(x, y)) + L" 80"); }
  // The drag is straight up or down, as x stays the same.
  bool Drag(int x, int y1, int y2) { return Devctl(L"drag " + At(Screen(x, y1)) + L" " + At(Screen(x, y2))); }
  // The centre of a grid place.
  POINT Centre(const RecordingPanel& panel, int column, int row) const {
    // With cells of 48 and no scrolling, column 1, row 1 gives 72, 72. The offset is negative once
    // scrolled: at -96, row 2 has its centre at 96 - 96 + 24 = 24.
    const int cs = panel.CellSize();
    return {column * cs + cs / 2, row * cs + panel.offsetY + cs / 2};
  }
  // The tab strip takes up the bottom of the panel.
  int StripTop(const RecordingPanel& panel) const { return panel.rect.bottom - panel.StripHeight(); }

  std::unique_ptr<testing_device::BootedDevice> device;
  HWND bar = nullptr;
  HWND popup = nullptr;
};

TEST_F(PanelOnDevice, WithoutAFileTheDefaultTabShowsAndATapRunsACellAndClosesThePanel) {
  orlo::SpeakerVolumeSource speaker;
  // Starts away from 50, so that the 50 read at the end can only come from the tapped cell.
  speaker.SetPercent(100);
  RecordingPanel* panel = Open();
  ASSERT_TRUE(popup);
  ASSERT_EQ(1u, panel->Tabs()->tabs.size());
  EXPECT_EQ(L"Tools", panel->Tabs()->tabs[0]->name.value_or(L""));
  // The default cells fill rows 0 to 2 and one empty row follows, which leaves room for adding a
  // cell.
  EXPECT_EQ(4, panel->Rows());
  EXPECT_EQ(4 * panel->CellSize(), panel->contentHeight);
  // The popup hangs below the task panel, at its left.
  RECT shown{}, taskbar{};
  GetWindowRect(popup, &shown);
  GetWindowRect(device->taskbar(), &taskbar);
  // An overlap of one pixel with the task panel is allowed.
  EXPECT_GE(shown.top, taskbar.bottom - 1);
  testing_device::SaveScreenshot("panel-default");

  const POINT speaker50 = Centre(*panel, 1, 1);
  ASSERT_TRUE(Tap(speaker50.x, speaker50.y));
  EXPECT_TRUE(testing_device::WaitUntil([] { return orlo::CurrentPopupWindow() == nullptr; }));
  EXPECT_EQ(50, speaker.GetPercent());
  // rfind with start 0 yields 0 only when the text begins with this part; the ring volume after it
  // is left open.
  EXPECT_EQ(0u, testing_device::RunDevctl(L"volume").out.rfind("master 0x7FFF7FFF ", 0));
}

TEST_F(PanelOnDevice, TapsOnEmptyPlacesAndBesideTheTabsOpenTheEditingMenus) {
  RecordingPanel* panel = Open();
  ASSERT_TRUE(popup);
  // Row 3 is the empty row below the default tab's cells.
  const POINT empty = Centre(*panel, 0, 3);
  ASSERT_TRUE(Tap(empty.x, empty.y));
  // The result of the wait is not checked here; if the call does not come, the comparison of the
  // list at the end fails.
  testing_device::WaitUntil([&] { return !panel->calls.empty(); });
  ASSERT_TRUE(orlo::CurrentPopupWindow()) << "the popup stays open";
  // Right of the only tab: the plus sign.
  const int tabRight = panel->Tabs()->tabs[0]->width;
  ASSERT_TRUE(Tap(tabRight + panel->StripHeight() / 2, StripTop(*panel) + panel->StripHeight() / 2));
  testing_device::WaitUntil([&] { return panel->calls.size() >= 2; });
  // On the tab itself: nothing but the tab.
  ASSERT_TRUE(Tap(tabRight / 2, StripTop(*panel) + panel->StripHeight() / 2));
  // Lets pending messages run, so that a call wrongly caused by the last tap would be in the list
  // before it is compared.
  testing_device::Drain();
  EXPECT_EQ((std::vector<std::wstring>{L"add 0,3", L"new tab"}), panel->calls);
  EXPECT_TRUE(orlo::CurrentPopupWindow());
}

TEST_F(PanelOnDevice, ADragScrollsWithoutRunningACellAndEachTabKeepsItsScrollPosition) {
  std::wstring text = L"[Menu]\r\nname=Long\r\n";
  // Column 0 is filled with cells that set 50, so a drag that ran the cell under the stylus would
  // show as a change from 100.
  for (int row = 0; row < 30; ++row) text += L"speaker=0," + std::to_wstring(row) + L",50\r\n";
  text += L"app=1,29,\\Windows\\notes.exe\r\n[Menu]\r\nname=Short\r\nlock=0,0\r\nvolume=1,0,100,50\r\n";
  ASSERT_TRUE(WriteUtf16File(PanelFilePath(), text));
  orlo::SpeakerVolumeSource speaker;
  speaker.SetPercent(100);
  RecordingPanel* panel = Open();
  ASSERT_TRUE(popup);
  ASSERT_EQ(2u, panel->Tabs()->tabs.size());
  // Without content taller than the area above the strip there would be nothing to scroll, and the
  // drag would prove nothing.
  ASSERT_GT(panel->contentHeight, panel->ViewHeight() - panel->StripHeight());
  testing_device::SaveScreenshot("panel-long-tab");

  const POINT start = Centre(*panel, 0, 2);
  // The stylus moves up by two cells, which pushes the content up and makes the offset negative.
  ASSERT_TRUE(Drag(start.x, start.y, start.y - 2 * panel->CellSize()));
  // The scroller can still be moving after the stylus is lifted; the offset noted below must be
  // the final one.
  testing_device::WaitUntil([&] { return !panel->scroller.Running(); });
  testing_device::Drain();
  EXPECT_EQ(100, speaker.GetPercent()) << "a drag runs no cell";
  ASSERT_TRUE(orlo::CurrentPopupWindow());
  const int scrolled = panel->offsetY;
  EXPECT_LT(scrolled, 0);

  // The tabs stand side by side from the left, so the middle of the second is the first one's
  // width plus half its own.
  const int second = panel->Tabs()->tabs[0]->width + panel->Tabs()->tabs[1]->width / 2;
  ASSERT_TRUE(Tap(second, StripTop(*panel) + panel->StripHeight() / 2));
  testing_device::WaitUntil([&] { return panel->Tabs()->tabs[1]->selected; });
  EXPECT_TRUE(panel->Tabs()->tabs[1]->selected);
  EXPECT_EQ(0, panel->offsetY);
  // Cells in row 0 only, plus the empty row.
  EXPECT_EQ(2, panel->Rows());
  testing_device::SaveScreenshot("panel-short-tab");
  ASSERT_TRUE(Tap(panel->Tabs()->tabs[0]->width / 2, StripTop(*panel) + panel->StripHeight() / 2));
  testing_device::WaitUntil([&] { return panel->Tabs()->tabs[0]->selected; });
  // The first tab returns to the offset it had before the switch, while the second started at 0.
  EXPECT_EQ(scrolled, panel->offsetY);
  // Nothing was changed, so nothing was written.
  EXPECT_EQ(text, [&] {
    const std::string bytes = ReadBytes(PanelFilePath());
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
  }());
}

TEST_F(PanelOnDevice, WithoutASkinThePanelSaysSoOnWhite) {
  RecordingPanel* panel = Open();
  ASSERT_TRUE(popup);
  // The live popup is repainted for the screenshot first; the pixels are then counted in a
  // separate bitmap.
  panel->appearance = nullptr;
  InvalidateRect(popup, nullptr, TRUE);
  UpdateWindow(popup);
  testing_device::Drain();
  testing_device::SaveScreenshot("panel-no-skin");
  // Painted into a bitmap of the view's size: white with dark text.
  const int width = panel->rect.right, height = panel->rect.bottom;
  BITMAPINFO info{};
  // The negative height puts the top row first, and 32 bits per pixel mean rows without padding,
  // so the pixels can be read as one flat array of width times height.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
  void* bits = nullptr;
  platform::UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  HGDIOBJ old = SelectObject(dc.get(), bitmap.get());
  panel->Paint(dc.get());
  // GDI may hold drawing calls back in a batch; they must be carried out before the bits are read
  // directly.
  GdiFlush();
  const DWORD* pixels = static_cast<const DWORD*>(bits);
  int white = 0, dark = 0;
  for (int i = 0; i < width * height; ++i) {
    // The mask drops the unused high byte, which may hold anything. Greys from smoothed text count
    // as neither white nor dark.
    if ((pixels[i] & 0xFFFFFF) == 0xFFFFFF) ++white;
    if ((pixels[i] & 0xFFFFFF) == 0) ++dark;
  }
  // The bitmap must leave the device context first, because GDI does not delete a bitmap that is
  // still selected.
  SelectObject(dc.get(), old);
  EXPECT_GT(white, width * height * 8 / 10);
  EXPECT_GT(dark, 20);
}

}  // namespace

namespace {

// What a menu a cell shows is asked once it is up: a screenshot, its item
// count, and a stylus tap on one item as hardware input, which the menu's
// own loop takes once this returns.
struct MenuVisit {
  std::string screenshot;
  // The item's position, counted from zero; -1 closes the menu without a choice.
  int tapItem = -1;
  // Stays -1 if the menu does not appear, so the test's check of the count fails as well.
  int itemCount = -1;
  bool seen = false;
};
// A timer callback has no parameter for the caller's data, hence the global. It must point to a
// living MenuVisit while a timer runs, as the visits are locals of the test.
MenuVisit* g_visit = nullptr;

// Closes the program window of that title and waits until it is gone and
// the Today screen is in front again, so the next popup keeps the focus.
void CloseWindowTitled(const wchar_t* title) {
  if (HWND window = FindWindowW(nullptr, title)) PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(testing_device::WaitUntil([&] { return FindWindowW(nullptr, title) == nullptr; }));
  if (HWND today = FindWindowW(L"DesktopExplorerWindow", nullptr)) testing_device::BringForward(today);
}

// Runs on a thread timer, whose messages the menu's own loop also dispatches; that is how the test
// can act while the menu is blocking the thread.
void CALLBACK VisitMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND menuWindow = FindWindowW(L"#32768", nullptr);
  // #32768 is the system's window class for menus. Until one is visible the timer keeps running
  // and tries again at the next tick.
  if (!menuWindow || !IsWindowVisible(menuWindow) || g_visit->seen) return;
  // Stopped before the slower work below, so that one visit answers one menu only.
  KillTimer(nullptr, timer);
  g_visit->seen = true;
  HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
  g_visit->itemCount = GetMenuItemCount(menu);
  testing_device::SaveScreenshot(g_visit->screenshot);
  RECT item{};
  // The test for -1 comes first, since the cast would turn it into a huge position. With a null
  // window the menu is taken as a popup menu.
  if (g_visit->tapItem >= 0 && GetMenuItemRect(nullptr, menu, static_cast<UINT>(g_visit->tapItem), &item)) {
    const POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    // The button events carry no position and act where the cursor is, so it has to be moved
    // first.
    SetCursorPos(centre.x, centre.y);
    INPUT press[2]{};
    press[0].type = press[1].type = INPUT_MOUSE;
    press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, press, sizeof(INPUT));
  } else {
    EndMenu();
  }
}

TEST_F(PanelOnDevice, ContactAndVolumeCellsShowTheirMenusAndActOnTheChoice) {
  std::vector<BYTE> photo;
  std::wstring error;
  ASSERT_TRUE(platform::pim::ReadPhotoFile(std::wstring(kProgramFolder) + L"skins\\default\\medium\\phone.png", photo,
                                           error));
  // The three slots are mobile, work and home. An empty slot gets no menu item, so both contacts
  // have two numbers plus the SMS item, three in all.
  const uint32_t pictured =
      platform::pim::AddContact({L"Pia Photo", {L"555 0101", std::nullopt, L"555 0303"}, photo}, error);
  const uint32_t named = platform::pim::AddContact({L"Nora Name", {L"555 0202", L"555 0404", std::nullopt}, {}}, error);
  ASSERT_NE(0u, pictured);
  ASSERT_NE(0u, named);
  const std::wstring text = L"[Menu]\r\nname=People\r\nvolume=0,0,100,50\r\ncontact=1,0," + std::to_wstring(pictured) +
                            L"\r\ncontact=2,0," + std::to_wstring(named) +
                            L"\r\napp=0,1,C:\\Program Files\\Samples\\notes.exe\r\napp=1,1,C:\\Program Files\\Samples\\calculator.exe\r\n"
                            L"lock=2,1\r\n"
                            L"[Menu]\r\nname=Tools\r\nspeaker=0,0,50\r\n";
  ASSERT_TRUE(WriteUtf16File(PanelFilePath(), text));
  ASSERT_TRUE(Devctl(L"mode normal"));
  // Starts at full volume and in normal mode, so the value read after the menu choice must come
  // from that choice.
  ASSERT_TRUE(Devctl(L"volume 0xFFFFFFFF"));
  RecordingPanel* panel = Open();
  ASSERT_TRUE(popup);
  testing_device::SaveScreenshot("panel-contacts-volume");

  // Item 1 is the second level, 50. The four items are the cell's two levels and the vibrate and
  // silent choices.
  MenuVisit volumeMenu{"panel-volume-menu", 1};
  g_visit = &volumeMenu;
  // Started before the tap, because once the menu is open its loop holds this thread.
  SetTimer(nullptr, 0, 100, VisitMenu);
  POINT at = Centre(*panel, 0, 0);
  ASSERT_TRUE(Tap(at.x, at.y));
  ASSERT_TRUE(testing_device::WaitUntil([] { return orlo::CurrentPopupWindow() == nullptr; }));
  EXPECT_EQ(4, volumeMenu.itemCount);
  // Read back from the device: the master volume and the applied ring volume.
  EXPECT_TRUE(testing_device::WaitUntil(
      [] { return testing_device::RunDevctl(L"volume").out == "master 0x7FFF7FFF ring 32767\n"; }));

  ASSERT_TRUE(Devctl(L"mode vibrate"));
  panel = Open();
  ASSERT_TRUE(popup);
  testing_device::SaveScreenshot("panel-vibrate");
  // Item 0 is the mobile number, which the title of the calling window then shows.
  MenuVisit contactMenu{"panel-contact-menu", 0};
  g_visit = &contactMenu;
  SetTimer(nullptr, 0, 100, VisitMenu);
  at = Centre(*panel, 2, 0);
  ASSERT_TRUE(Tap(at.x, at.y));
  ASSERT_TRUE(testing_device::WaitUntil([] { return orlo::CurrentPopupWindow() == nullptr; }));
  EXPECT_EQ(3, contactMenu.itemCount) << "mobile, work and the SMS item";
  EXPECT_TRUE(testing_device::WaitUntil([] { return FindWindowW(nullptr, L"Calling 555 0202") != nullptr; }));
  CloseWindowTitled(L"Calling 555 0202");

  panel = Open();
  ASSERT_TRUE(popup);
  // Item 2 is the last one, the SMS item, so a message window opens and not a call.
  MenuVisit smsMenu{"panel-contact-menu-photo", 2};
  g_visit = &smsMenu;
  SetTimer(nullptr, 0, 100, VisitMenu);
  at = Centre(*panel, 1, 0);
  ASSERT_TRUE(Tap(at.x, at.y));
  ASSERT_TRUE(testing_device::WaitUntil([] { return orlo::CurrentPopupWindow() == nullptr; }));
  EXPECT_EQ(3, smsMenu.itemCount) << "mobile, home and the SMS item";
  EXPECT_TRUE(testing_device::WaitUntil([] { return FindWindowW(nullptr, L"New Text Message") != nullptr; }));
  CloseWindowTitled(L"New Text Message");
  // The visits end with this test, so the global must not go on pointing at them.
  g_visit = nullptr;

  // A shortcut starts its program.
  ASSERT_EQ(nullptr, FindWindowW(nullptr, L"Notes"));
  panel = Open();
  ASSERT_TRUE(popup);
  at = Centre(*panel, 0, 1);
  ASSERT_TRUE(Tap(at.x, at.y));
  EXPECT_TRUE(testing_device::WaitUntil([] { return FindWindowW(nullptr, L"Notes") != nullptr; }));
  CloseWindowTitled(L"Notes");
  // Contacts and sound mode belong to the device and not to the fixture, so the test puts them
  // back itself.
  platform::pim::RemoveContact(pictured);
  platform::pim::RemoveContact(named);
  Devctl(L"mode normal");
}

}  // namespace
