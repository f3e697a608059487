// The tabbed panel's editing over the whole bar in the test process on a
// booted device: the tab, add and cell menus opened by real stylus taps and
// holds, the dialogs and message boxes they lead to answered by taps on
// items, rows, buttons and soft keys, and after every step the panel file
// read back and compared with what the panel shows. Screenshots of every
// menu and dialog, in English and in German, on every screen.
#include <gtest/gtest.h>
#include <objbase.h>
#include <commctrl.h>

#include <cwchar>
#include <string>
#include <vector>

#include "bar/app/Lifecycle.h"
#include "bar/core/AppState.h"
#include "bar/panel/CellFactory.h"
#include "bar/panel/ContactCell.h"
#include "common/dialogs/DialogIds.h"
#include "bar/panel/PanelDialogIds.h"
#include "bar/panel/TabbedPanel.h"
#include "bar/popup/PopupHost.h"
#include "common/BarMessages.h"
#include "common/appearance/Skin.h"
#include "common/lang/LangTable.h"
#include "common/settings/AtomicFile.h"
#include "common/settings/ProgramFolder.h"
#include "dialogs/DialogTesting.h"
#include "panel/PanelTesting.h"
#include "panel/UiScript.h"
#include "platform/ContactChooser.h"
#include "platform/Handles.h"
#include "platform/PimStore.h"
#include "platform/SoftKeyBar.h"
#include "state/Devctl.h"
#include "support/DeviceHarness.h"

namespace {

using namespace panel_testing;
using dialogs_test::Rows;
using dialogs_test::SoftKeyText;
using dialogs_test::TapSoftKey;

// Menu commands, as a user sees them: the items of the tab, add and cell
// menus.
constexpr UINT kDelete = 1, kProperties = 204, kBacklight = 3, kSpeaker = 4, kRinger = 5, kShortcut = 6,
               kContact = 8, kVolume = 10, kLock = 11, kMove = 216, kDrop = 218;

constexpr DWORD kHoldTimeMs = 300;

bool Devctl(const std::wstring& arguments) { return testing_device::RunDevctl(arguments).exitCode == 0; }

int Icon() { return GetSystemMetrics(SM_CXICON); }
int Screen() { return GetSystemMetrics(SM_CXSCREEN); }
int NewTabSide() { return Icon() <= 32 ? Icon() + 16 : Icon() + 32; }

std::wstring FileText() {
  const std::string bytes = ReadBytes(PanelFilePath());
  if (bytes.size() < 2) return {};
  return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
}

// The tabs as the panel shows them: caption (a tab without one shows
// "Main tab" once loaded), cell size, icon, cells.
std::wstring DescribeSet(const orlo::TabSet& set) {
  std::wstring text;
  for (const auto& tab : set.tabs)
    text += L"[" + tab->name.value_or(orlo::kUnnamedTabName) + L"] size " + std::to_wstring(tab->cellSize) +
            L" icon " + tab->iconName.value_or(L"-") + L"\n" + DescribeCells(tab->cells);
  return text;
}

class PanelEditing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The file browser's root is the root of the current drive, which for
    // a program on the device is its one file system.
    SetCurrentDirectoryW(L"C:\\");
  }

  void SetUp() override {
    common::SetProgramFolder(kProgramFolder);
    DeleteFileW(PanelFilePath().c_str());
    device = std::make_unique<testing_device::BootedDevice>();
    ASSERT_TRUE(device->ok());
    ASSERT_TRUE(testing_device::SetHoldTime(kHoldTimeMs));
    orlo::InitBar(GetModuleHandleW(nullptr));
    bar = orlo::App().barWindow;
    ASSERT_NE(bar, nullptr);
    auto made = std::make_unique<orlo::TabbedPanel>();
    panel = made.get();
    orlo::GetPopupHost().SetTabbedPanelContent(std::move(made));
  }
  void TearDown() override {
    common::testing::FailAtomicWriteAt(common::testing::AtomicWriteStep::None);
    orlo::Shutdown();
    DestroyWindow(bar);
    DeleteFileW(PanelFilePath().c_str());
    testing_device::SetHoldTime(0);
  }

  void Write(const std::wstring& text) { ASSERT_TRUE(WriteUtf16File(PanelFilePath(), text)); }

  // Opens the panel through the bar's message.
  bool Open() {
    if (orlo::CurrentPopupWindow()) return true;
    PostMessageW(bar, BARMSG_TABBED_PANEL, 0, 0);
    if (!testing_device::WaitUntil([] { return orlo::CurrentPopupWindow() != nullptr; })) return false;
    popup = orlo::CurrentPopupWindow();
    // In front and drawn before the stylus comes: a tap that reached the
    // window below would close it.
    if (!testing_device::WaitUntil([this] { return GetForegroundWindow() == popup; })) return false;
    testing_device::Settle(popup);
    UpdateWindow(popup);
    testing_device::Drain();
    return true;
  }
  bool Closed() {
    return testing_device::WaitUntil([] { return orlo::CurrentPopupWindow() == nullptr; });
  }
  POINT ToScreen(POINT client) const {
    ClientToScreen(popup, &client);
    return client;
  }
  std::wstring At(POINT client) const {
    const POINT p = ToScreen(client);
    return std::to_wstring(p.x) + L" " + std::to_wstring(p.y);
  }
  bool Tap(POINT client) { return Press(client, 80); }
  bool Hold(POINT client) { return Press(client, 800); }
  // The pointer is brought over the point first, so that the move the input
  // system reports for the point it leaves lies on the panel too.
  bool Press(POINT client, int ms) {
    const POINT screen = ToScreen(client);
    SetCursorPos(screen.x, screen.y);
    testing_device::Drain();
    return Devctl(L"hold " + At(client) + L" " + std::to_wstring(ms));
  }
  // The centre of a grid place, and of a tab's button.
  POINT Place(int column, int row) const {
    const int cs = panel->CellSize();
    return {column * cs + cs / 2, row * cs + panel->offsetY + cs / 2};
  }
  POINT TabButton(int index) const {
    int left = 0;
    for (int i = 0; i < index; ++i) left += panel->Tabs()->tabs[static_cast<size_t>(i)]->width;
    const int top = panel->rect.bottom - panel->StripHeight();
    return {left + panel->Tabs()->tabs[static_cast<size_t>(index)]->width / 2, top + panel->StripHeight() / 2};
  }
  POINT PlusSign() const {
    const int top = panel->rect.bottom - panel->StripHeight();
    int left = 0;
    for (const auto& tab : panel->Tabs()->tabs) left += tab->width;
    return {left + panel->StripHeight() / 2, top + panel->StripHeight() / 2};
  }

  // The file, loaded afresh, shows what the panel shows.
  void ExpectFileShowsPanel(const char* step) {
    orlo::CellFactory factory;
    auto loaded = orlo::LoadTabSet(factory, orlo::kTabSetFolder, orlo::kTabSetFileName, common::GetSkin());
    EXPECT_EQ(DescribeSet(*panel->Tabs()), DescribeSet(*loaded)) << "after " << step;
  }
  bool FileHas(const std::wstring& line) {
    return testing_device::WaitUntil([&] { return FileText().find(line + L"\r\n") != std::wstring::npos; });
  }

  std::unique_ptr<testing_device::BootedDevice> device;
  HWND bar = nullptr;
  HWND popup = nullptr;
  orlo::TabbedPanel* panel = nullptr;
};

// A value dialog answered with text, then OK.
void AnswerLevel(UiScript& script, const std::wstring& text, const std::string& screenshot = "") {
  script.Dialog(IDC_LEVEL_VALUE, [=](HWND dialog) {
    SetField(dialog, IDC_LEVEL_VALUE, text);
    if (!screenshot.empty()) testing_device::SaveScreenshot(screenshot);
    TapSoftKey(dialog, IDOK);
  });
}

TEST_F(PanelEditing, TheAddMenuAddsEachKindOfCellAndTheValueDialogKeepsToItsRange) {
  std::wstring error;
  const uint32_t oid = platform::pim::AddContact({L"Ada Added", {L"555 0111", std::nullopt, std::nullopt}, {}}, error);
  ASSERT_NE(0u, oid) << testing_device::WindowText(nullptr);
  Write(L"[Menu]\r\nname=Edit\r\nlock=2,2\r\n");

  // A level cell: the value dialog refuses 101 and takes 100.
  ASSERT_TRUE(Open());
  Seen addMenu, refused;
  {
    UiScript script;
    script.Menu(kBacklight, &addMenu, "panel-add-menu");
    AnswerLevel(script, L"101", "panel-value-dialog");
    script.MessageBox(IDOK, &refused, "panel-value-refused");
    AnswerLevel(script, L"100");
    ASSERT_TRUE(Tap(Place(0, 0)));
    ASSERT_TRUE(script.WaitDone()) << script.Left() << " steps left";
  }
  EXPECT_EQ((std::vector<UINT>{kBacklight, kSpeaker, kRinger, kVolume, kShortcut, kContact, kLock}), addMenu.menuIds)
      << "no drop item while no cell is being moved";
  EXPECT_EQ(L"Enter a number from 0 to 100.", refused.message);
  ASSERT_TRUE(FileHas(L"backlight=0,0,100"));
  ExpectFileShowsPanel("a backlight cell");

  // An empty field reads as 0, and 0 is taken.
  const struct {
    UINT item;
    POINT place;
    const wchar_t* typed;
    const wchar_t* line;
  } levels[] = {{kSpeaker, {1, 0}, L"", L"speaker=1,0,0"}, {kRinger, {2, 0}, L"0", L"phone=2,0,0"}};
  for (const auto& level : levels) {
    ASSERT_TRUE(Open());
    UiScript script;
    script.Menu(level.item);
    AnswerLevel(script, level.typed);
    ASSERT_TRUE(Tap(Place(level.place.x, level.place.y)));
    ASSERT_TRUE(script.WaitDone());
    ASSERT_TRUE(FileHas(level.line));
    ExpectFileShowsPanel("a level cell");
  }

  // A cancelled value dialog adds nothing.
  {
    ASSERT_TRUE(Open());
    const size_t before = panel->CurrentCells()->size();
    UiScript script;
    script.Menu(kSpeaker);
    script.Dialog(IDC_LEVEL_VALUE, [](HWND dialog) { TapSoftKey(dialog, IDCANCEL); });
    ASSERT_TRUE(Tap(Place(0, 1)));
    ASSERT_TRUE(script.WaitDone());
    testing_device::Drain();
    EXPECT_EQ(before, panel->CurrentCells()->size());
  }

  // A volume cell with the levels 100 and 50; a lock cell.
  for (const auto& [item, place, line] : {std::tuple{kVolume, POINT{3, 0}, L"volume=3,0,100,50"},
                                          std::tuple{kLock, POINT{1, 1}, L"lock=1,1"}}) {
    ASSERT_TRUE(Open());
    UiScript script;
    script.Menu(item);
    ASSERT_TRUE(Tap(Place(place.x, place.y)));
    ASSERT_TRUE(script.WaitDone());
    ASSERT_TRUE(FileHas(line));
    ExpectFileShowsPanel("a volume or lock cell");
  }

  // A contact cell, chosen in the device's contact chooser.
  {
    ASSERT_TRUE(Open());
    UiScript script;
    script.Menu(kContact);
    script.Dialog(platform::pim::kChooserListId, [](HWND chooser) {
      HWND list = GetDlgItem(chooser, platform::pim::kChooserListId);
      const LRESULT row = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(L"Ada Added"));
      RECT item{};
      SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
      PostTap(list, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    });
    script.Dialog(platform::pim::kChooserListId, [](HWND chooser) { TapControl(chooser, IDOK); });
    ASSERT_TRUE(Tap(Place(0, 1)));
    ASSERT_TRUE(script.WaitDone());
    ASSERT_TRUE(FileHas(L"contact=0,1," + std::to_wstring(oid)));
    ExpectFileShowsPanel("a contact cell");
  }
  // A shortcut cell, for a program picked in the file browser.
  {
    ASSERT_TRUE(Open());
    UiScript script;
    script.Menu(kShortcut);
    const auto shows = [](const wchar_t* folder) {
      return [folder](HWND dialog) { return Field(dialog, IDC_BROWSE_PATH) == folder; };
    };
    const auto open = [](const wchar_t* row) {
      return [row](HWND dialog) {
        const int at = RowStartingWith(dialog, IDC_BROWSE_LIST, row);
        if (at < 0)
          for (const std::wstring& listed : Rows(GetDlgItem(dialog, IDC_BROWSE_LIST))) std::fwprintf(stderr, L"  row %ls\n", listed.c_str());
        TapListRow(dialog, IDC_BROWSE_LIST, at);
      };
    };
    script.DialogWhen(IDC_BROWSE_PATH, shows(L""), open(L"Program Files"));
    script.DialogWhen(IDC_BROWSE_PATH, shows(L"\\Program Files"), open(L"Samples"));
    script.DialogWhen(IDC_BROWSE_PATH, shows(L"\\Program Files\\Samples"), open(L"notes"));
    script.DialogWhen(
        IDC_BROWSE_PATH,
        [](HWND dialog) {
          return SendDlgItemMessageW(dialog, IDC_BROWSE_LIST, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) >= 0;
        },
        [](HWND dialog) {
          testing_device::SaveScreenshot("panel-shortcut-browse");
          TapSoftKey(dialog, IDOK);
        });
    ASSERT_TRUE(Tap(Place(0, 2)));
    ASSERT_TRUE(script.WaitDone()) << script.Left() << " steps left";
    ASSERT_TRUE(FileHas(L"app=0,2,\\Program Files\\Samples\\notes.exe")) << FileText();
    ExpectFileShowsPanel("a shortcut cell");
  }
  ASSERT_TRUE(Open());
  testing_device::SaveScreenshot("panel-every-kind");

  // The volume cell's levels, edited to 25 and 75.
  Seen volumeMenu;
  std::wstring listed;
  {
    UiScript script;
    script.Menu(kProperties, &volumeMenu, "panel-cell-menu");
    script.Dialog(IDC_LEVEL_LIST, [](HWND dialog) {
      testing_device::SaveScreenshot("panel-values-dialog");
      TapListRow(dialog, IDC_LEVEL_LIST, 0);
    });
    script.Dialog(IDC_LEVEL_LIST, [](HWND dialog) { TapControl(dialog, IDC_LEVEL_DELETE); });
    script.Dialog(IDC_LEVEL_LIST, [](HWND dialog) { TapListRow(dialog, IDC_LEVEL_LIST, 0); });
    script.Dialog(IDC_LEVEL_LIST, [](HWND dialog) { TapControl(dialog, IDC_LEVEL_DELETE); });
    script.Dialog(IDC_LEVEL_LIST, [](HWND dialog) { TapControl(dialog, IDC_LEVEL_ADD); });
    AnswerLevel(script, L"25");
    script.Dialog(IDC_LEVEL_LIST, [](HWND dialog) { TapControl(dialog, IDC_LEVEL_ADD); });
    AnswerLevel(script, L"75");
    script.Dialog(IDC_LEVEL_LIST, [&listed](HWND dialog) {
      for (const std::wstring& row : Rows(GetDlgItem(dialog, IDC_LEVEL_LIST))) listed += row + L" ";
      testing_device::SaveScreenshot("panel-values-edited");
      TapSoftKey(dialog, IDOK);
    });
    ASSERT_TRUE(Hold(Place(3, 0)));
    ASSERT_TRUE(script.WaitDone(30000)) << script.Left() << " steps left";
  }
  EXPECT_EQ((std::vector<UINT>{kProperties, kDelete, kMove}), volumeMenu.menuIds);
  EXPECT_EQ(L"75% 25% ", listed) << "highest first";
  ASSERT_TRUE(FileHas(L"volume=3,0,75,25"));
  ExpectFileShowsPanel("the levels edited");

  // Deleting a cell leaves the panel open; a lock cell has no properties.
  ASSERT_TRUE(Open());
  Seen lockMenu;
  {
    UiScript script;
    script.Menu(kDelete, &lockMenu);
    ASSERT_TRUE(Hold(Place(1, 1)));
    ASSERT_TRUE(script.WaitDone());
  }
  testing_device::Drain();
  EXPECT_EQ((std::vector<UINT>{kDelete, kMove}), lockMenu.menuIds);
  EXPECT_TRUE(orlo::CurrentPopupWindow()) << "the panel stays open";
  ASSERT_TRUE(testing_device::WaitUntil([] { return FileText().find(L"lock=1,1") == std::wstring::npos; }));
  ExpectFileShowsPanel("a cell deleted");
  platform::pim::RemoveContact(oid);
}

TEST_F(PanelEditing, ACellMovesToAnEmptyPlaceOfItsOwnTabOrOfAnother) {
  std::wstring error;
  const uint32_t oid = platform::pim::AddContact({L"Max Moved", {L"555 0122", std::nullopt, std::nullopt}, {}}, error);
  ASSERT_NE(0u, oid);
  Write(L"[Menu]\r\nname=One\r\nspeaker=0,0,50\r\ncontact=1,0," + std::to_wstring(oid) +
        L"\r\n[Menu]\r\nname=Two\r\nlock=0,0\r\n");
  ASSERT_TRUE(Open());
  // Picked up: the panel stays open with the cell marked.
  {
    UiScript script;
    script.Menu(kMove);
    ASSERT_TRUE(Hold(Place(0, 0)));
    ASSERT_TRUE(script.WaitDone());
  }
  testing_device::Drain();
  ASSERT_TRUE(orlo::CurrentPopupWindow());
  ASSERT_NE(nullptr, panel->MovingCell());
  testing_device::SaveScreenshot("panel-cell-picked-up");
  Seen addMenu;
  {
    UiScript script;
    script.Menu(kDrop, &addMenu, "panel-add-menu-drop");
    ASSERT_TRUE(Tap(Place(2, 1)));
    ASSERT_TRUE(script.WaitDone());
  }
  EXPECT_EQ((std::vector<UINT>{kBacklight, kSpeaker, kRinger, kVolume, kShortcut, kContact, kLock, kDrop}),
            addMenu.menuIds);
  ASSERT_TRUE(FileHas(L"speaker=2,1,50"));
  EXPECT_EQ(nullptr, panel->MovingCell());
  ExpectFileShowsPanel("a move in the tab");

  // To the other tab: picked up, the tab switched, dropped there.
  ASSERT_TRUE(Open());
  {
    UiScript script;
    script.Menu(kMove);
    ASSERT_TRUE(Hold(Place(1, 0)));
    ASSERT_TRUE(script.WaitDone());
  }
  ASSERT_TRUE(Tap(TabButton(1)));
  ASSERT_TRUE(testing_device::WaitUntil([&] { return panel->Tabs()->tabs[1]->selected; }));
  {
    UiScript script;
    script.Menu(kDrop);
    ASSERT_TRUE(Tap(Place(1, 1)));
    ASSERT_TRUE(script.WaitDone());
  }
  ASSERT_TRUE(testing_device::WaitUntil([&] { return FileText().find(L"name=Two\r\ncellSize=" +
                                                                     std::to_wstring(NewTabSide()) +
                                                                     L"\r\nlock=0,0\r\ncontact=1,1,") !=
                                                      std::wstring::npos; }))
      << FileText();
  EXPECT_EQ(1u, panel->Tabs()->tabs[0]->cells.size());
  ExpectFileShowsPanel("a move to another tab");

  // A cell picked up is put down again when the panel opens anew.
  ASSERT_TRUE(Open());
  {
    UiScript script;
    script.Menu(kMove);
    ASSERT_TRUE(Hold(Place(0, 0)));
    ASSERT_TRUE(script.WaitDone());
  }
  testing_device::Drain();
  ASSERT_NE(nullptr, panel->MovingCell());
  orlo::CloseOpenPopup();
  ASSERT_TRUE(Open());
  EXPECT_EQ(nullptr, panel->MovingCell());
  platform::pim::RemoveContact(oid);
}

// The properties dialog answered with a name and a size, then OK.
void AnswerProperties(UiScript& script, const std::wstring& name, int size, const std::string& screenshot = "") {
  script.Dialog(IDC_TAB_CELL_SIZE, [=](HWND dialog) {
    SetField(dialog, IDC_TAB_NAME, name);
    SetField(dialog, IDC_TAB_CELL_SIZE, std::to_wstring(size));
    if (!screenshot.empty()) testing_device::SaveScreenshot(screenshot);
    TapSoftKey(dialog, IDOK);
  });
}

std::wstring SizeMessage() {
  wchar_t text[128];
  std::swprintf(text, 128, L"Restrictions on the size of the cell. Min=%d, Max=%d", Icon(), Screen());
  return text;
}

TEST_F(PanelEditing, TabsAreRenamedResizedDeletedAndAddedWithThePlusSign) {
  Write(L"[Menu]\r\nname=A\r\nlock=0,0\r\n[Menu]\r\nname=B\r\nlock=0,0\r\n[Menu]\r\nname=C\r\nlock=0,0\r\n");
  ASSERT_TRUE(Open());
  // The caption cleared, the size one below the icon (refused), then the
  // icon's own size.
  Seen tabMenu, tooSmall, tooLarge;
  {
    UiScript script;
    script.Menu(kProperties, &tabMenu, "panel-tab-menu");
    AnswerProperties(script, L"", Icon() - 1, "panel-tab-properties");
    script.MessageBox(IDOK, &tooSmall, "panel-cell-size-refused");
    AnswerProperties(script, L"", Icon());
    ASSERT_TRUE(Hold(TabButton(1)));
    ASSERT_TRUE(script.WaitDone()) << script.Left() << " steps left";
  }
  EXPECT_EQ((std::vector<UINT>{kDelete, kProperties}), tabMenu.menuIds);
  EXPECT_EQ(SizeMessage(), tooSmall.message);
  ASSERT_TRUE(FileHas(L"cellSize=" + std::to_wstring(Icon()) + L"\r\nlock=0,0"));
  EXPECT_EQ(std::wstring::npos, FileText().find(L"name=B"));
  EXPECT_FALSE(panel->Tabs()->tabs[1]->name.has_value());
  EXPECT_EQ(Icon(), panel->CellSize());
  ExpectFileShowsPanel("the caption cleared");

  // One above the screen width is refused, the screen width taken.
  ASSERT_TRUE(Open());
  {
    UiScript script;
    script.Menu(kProperties);
    AnswerProperties(script, L"Wide", Screen() + 1);
    script.MessageBox(IDOK, &tooLarge);
    AnswerProperties(script, L"Wide", Screen());
    ASSERT_TRUE(Hold(TabButton(1)));
    ASSERT_TRUE(script.WaitDone());
  }
  EXPECT_EQ(SizeMessage(), tooLarge.message);
  ASSERT_TRUE(FileHas(L"name=Wide\r\ncellSize=" + std::to_wstring(Screen())));
  ExpectFileShowsPanel("the widest cells");

  // The second of three deleted while current: the first becomes current.
  ASSERT_TRUE(Open());
  Seen question;
  {
    UiScript script;
    script.Menu(kDelete);
    script.MessageBox(IDOK, &question, "panel-delete-tab");
    ASSERT_TRUE(Hold(TabButton(1)));
    ASSERT_TRUE(script.WaitDone());
  }
  EXPECT_EQ(L"Delete tab?", question.message);
  ASSERT_TRUE(testing_device::WaitUntil([] { return FileText().find(L"name=Wide") == std::wstring::npos; }));
  ASSERT_EQ(2u, panel->Tabs()->tabs.size());
  EXPECT_TRUE(panel->Tabs()->tabs[0]->selected);
  EXPECT_EQ(L"A", panel->Tabs()->tabs[0]->name.value_or(L""));
  EXPECT_EQ(panel->Tabs()->totalTabWidth, panel->Tabs()->tabs[0]->width + panel->Tabs()->tabs[1]->width)
      << "the strip is as wide as the two tabs left, so the panel narrows";
  ExpectFileShowsPanel("a tab deleted");

  // Cancelled, nothing goes; then the last but one goes.
  for (int answer : {IDCANCEL, IDOK}) {
    ASSERT_TRUE(Open());
    UiScript script;
    script.Menu(kDelete);
    script.MessageBox(answer);
    ASSERT_TRUE(Hold(TabButton(1)));
    ASSERT_TRUE(script.WaitDone());
    testing_device::Drain();
    EXPECT_EQ(answer == IDOK ? 1u : 2u, panel->Tabs()->tabs.size());
  }
  ExpectFileShowsPanel("the last but one tab deleted");

  // With one tab the tab menu only has the properties.
  ASSERT_TRUE(Open());
  Seen onlyTab;
  {
    UiScript script;
    script.Menu(0, &onlyTab);
    ASSERT_TRUE(Hold(TabButton(0)));
    ASSERT_TRUE(script.WaitDone());
  }
  EXPECT_EQ((std::vector<UINT>{kProperties}), onlyTab.menuIds);

  // An icon from the skin's images, shown beside "Change ->" and then on
  // the tab instead of its caption.
  ASSERT_TRUE(Open());
  std::wstring chosen;
  {
    UiScript script;
    script.Menu(kProperties);
    script.Dialog(IDC_TAB_CELL_SIZE, [](HWND dialog) { TapControl(dialog, IDC_TAB_ICON_CHANGE); });
    script.DialogWhen(
        IDC_BROWSE_LIST, [](HWND dialog) { return !Rows(GetDlgItem(dialog, IDC_BROWSE_LIST)).empty(); },
        [&chosen](HWND dialog) {
          chosen = Rows(GetDlgItem(dialog, IDC_BROWSE_LIST)).front();
          testing_device::SaveScreenshot("panel-tab-icon-chooser");
          TapListRow(dialog, IDC_BROWSE_LIST, 0);
        });
    script.DialogWhen(
        IDC_BROWSE_LIST,
        [](HWND dialog) {
          return SendDlgItemMessageW(dialog, IDC_BROWSE_LIST, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) >= 0;
        },
        [](HWND dialog) { TapSoftKey(dialog, IDOK); });
    script.Dialog(IDC_TAB_CELL_SIZE, [](HWND dialog) {
      testing_device::SaveScreenshot("panel-tab-properties-icon");
      TapSoftKey(dialog, IDOK);
    });
    ASSERT_TRUE(Hold(TabButton(0)));
    ASSERT_TRUE(script.WaitDone()) << script.Left() << " steps left";
  }
  ASSERT_FALSE(chosen.empty());
  ASSERT_TRUE(FileHas(L"icon=" + chosen)) << FileText();
  EXPECT_TRUE(panel->Tabs()->tabs[0]->icon);
  ExpectFileShowsPanel("an icon chosen");
  ASSERT_TRUE(Open());
  testing_device::SaveScreenshot("panel-tab-icon");

  // The plus sign: cancelled, no tab; taken as offered, "New tab".
  ASSERT_TRUE(Open());
  std::wstring offeredName, offeredSize;
  {
    UiScript script;
    script.Dialog(IDC_TAB_CELL_SIZE, [&](HWND dialog) {
      offeredName = Field(dialog, IDC_TAB_NAME);
      offeredSize = Field(dialog, IDC_TAB_CELL_SIZE);
      testing_device::SaveScreenshot("panel-new-tab");
      TapSoftKey(dialog, IDCANCEL);
    });
    ASSERT_TRUE(Tap(PlusSign()));
    ASSERT_TRUE(script.WaitDone());
  }
  testing_device::Drain();
  EXPECT_EQ(L"New tab", offeredName);
  EXPECT_EQ(std::to_wstring(NewTabSide()), offeredSize);
  EXPECT_EQ(1u, panel->Tabs()->tabs.size());
  ASSERT_TRUE(Open());
  {
    UiScript script;
    script.Dialog(IDC_TAB_CELL_SIZE, [](HWND dialog) { TapSoftKey(dialog, IDOK); });
    ASSERT_TRUE(Tap(PlusSign()));
    ASSERT_TRUE(script.WaitDone());
  }
  ASSERT_TRUE(FileHas(L"[Menu]\r\nname=New tab\r\ncellSize=" + std::to_wstring(NewTabSide())));
  ASSERT_EQ(2u, panel->Tabs()->tabs.size());
  EXPECT_TRUE(panel->Tabs()->tabs[1]->selected);
  EXPECT_TRUE(panel->CurrentCells()->empty());
  ExpectFileShowsPanel("a new tab");
  ASSERT_TRUE(Open());
  testing_device::SaveScreenshot("panel-with-new-tab");
}

TEST_F(PanelEditing, AChangeThatCannotBeSavedKeepsTheOldFileAndSaysSo) {
  Write(L"[Menu]\r\nname=Kept\r\nlock=0,0\r\n");
  const std::string before = ReadBytes(PanelFilePath());
  // A write that stops half-way (a full folder) and a replace that is
  // refused (a file in use).
  const struct {
    common::testing::AtomicWriteStep step;
    int column;
    const char* screenshot;
  } failures[] = {{common::testing::AtomicWriteStep::AfterPartialWrite, 1, "panel-not-saved"},
                  {common::testing::AtomicWriteStep::Replace, 2, ""}};
  for (const auto& failure : failures) {
    common::testing::FailAtomicWriteAt(failure.step);
    ASSERT_TRUE(Open());
    Seen told;
    {
      UiScript script;
      script.Menu(kLock);
      script.MessageBox(IDOK, &told, failure.screenshot);
      ASSERT_TRUE(Tap(Place(failure.column, 0)));
      ASSERT_TRUE(script.WaitDone());
    }
    common::testing::FailAtomicWriteAt(common::testing::AtomicWriteStep::None);
    EXPECT_NE(std::wstring::npos, told.message.find(L"could not be saved")) << told.message;
    EXPECT_NE(std::wstring::npos, told.message.find(L"toolsmenu.txt")) << told.message;
    EXPECT_EQ(before, ReadBytes(PanelFilePath()));
    WIN32_FIND_DATAW found{};
    platform::UniqueFind others(FindFirstFileW((PanelFilePath() + L"?*").c_str(), &found));
    EXPECT_FALSE(others) << "nothing half-written is left beside the file";
  }
  // Once the file can be written again, the next change saves them all.
  ASSERT_TRUE(Open());
  {
    UiScript script;
    script.Menu(kLock);
    ASSERT_TRUE(Tap(Place(0, 1)));
    ASSERT_TRUE(script.WaitDone());
  }
  ASSERT_TRUE(FileHas(L"lock=1,0\r\nlock=2,0\r\nlock=0,1"));
  ExpectFileShowsPanel("the save after the failed ones");
}

// Every menu and dialog in the second language: each item's text from the
// language file, and nothing cut on any screen.
TEST_F(PanelEditing, MenusAndDialogsSpeakTheSecondLanguage) {
  common::GetLangTable().LoadLanguage(L"german.lang.txt");
  Write(L"[Menu]\r\nname=Werkzeuge\r\nspeaker=0,0,50\r\nvolume=1,0,100,50\r\n[Menu]\r\nname=Zwei\r\n");
  const struct {
    const char* name;
    bool hold;
    int column, row;
    UINT item;
    int dialog;
  } visits[] = {
      {"de-panel-add-menu", false, 2, 0, 0, 0},
      {"de-panel-cell-menu", true, 0, 0, kProperties, IDC_LEVEL_VALUE},
      {"de-panel-volume-cell-menu", true, 1, 0, kProperties, IDC_LEVEL_LIST},
  };
  for (const auto& visit : visits) {
    ASSERT_TRUE(Open());
    UiScript script;
    script.Menu(visit.item, nullptr, visit.name);
    std::wstring cancel;
    if (visit.dialog)
      script.Dialog(visit.dialog, [&, name = std::string(visit.name)](HWND dialog) {
        cancel = SoftKeyText(dialog, IDCANCEL);
        testing_device::SaveScreenshot(name + "-dialog");
        TapSoftKey(dialog, IDCANCEL);
      });
    const POINT at = Place(visit.column, visit.row);
    ASSERT_TRUE(visit.hold ? Hold(at) : Tap(at));
    ASSERT_TRUE(script.WaitDone()) << visit.name;
    if (visit.dialog) {
      EXPECT_EQ(L"Abbrechen", cancel) << visit.name;
    }
  }
  // The tab menu, the tab properties with their size message, and the
  // question before a tab goes.
  ASSERT_TRUE(Open());
  {
    UiScript script;
    script.Menu(kProperties, nullptr, "de-panel-tab-menu");
    AnswerProperties(script, L"Werkzeuge", Icon() - 1, "de-panel-tab-properties");
    script.MessageBox(IDOK, nullptr, "de-panel-cell-size-refused");
    script.Dialog(IDC_TAB_CELL_SIZE, [](HWND dialog) { TapSoftKey(dialog, IDCANCEL); });
    ASSERT_TRUE(Hold(TabButton(0)));
    ASSERT_TRUE(script.WaitDone());
  }
  ASSERT_TRUE(Open());
  {
    UiScript script;
    script.Menu(kDelete);
    script.MessageBox(IDCANCEL, nullptr, "de-panel-delete-tab");
    ASSERT_TRUE(Hold(TabButton(1)));
    ASSERT_TRUE(script.WaitDone());
  }
  EXPECT_EQ(2u, panel->Tabs()->tabs.size());
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES == GetFileAttributesW(PanelFilePath().c_str()), false);
  common::GetLangTable().LoadLanguage(L"english.lang.txt");
}

}  // namespace
