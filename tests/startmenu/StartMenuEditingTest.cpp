// Editing the start menu from its popup on a booted device, driven by
// stylus holds and taps: the context menu offered on each kind of row, a
// program added to the root and to a folder of the user's, a new folder,
// renaming and deleting, each time the menu file as the writer gives it and
// the list showing the change; the option switches saving the settings and
// rebuilding; a save that fails leaving the old file and telling the user.
// Screenshots of the menu and the question in English and German.
#include <gtest/gtest.h>

#include <shellapi.h>

#include <set>
#include <thread>

#include "common/dialogs/FileBrowserDialog.h"
#include "dialogs/DialogTesting.h"
#include "platform/MessageBox.h"
#include "startmenu/StartMenuPopupFixture.h"

namespace {

using namespace startmenu_popup;
using namespace dialogs_test;
using orlo::MenuItemKind;

// Titles by which WaitForDialog finds the file browser and the name prompt. They are the English
// ones, so the helpers that use them need the English texts.
constexpr wchar_t kBrowse[] = L"Browse";
constexpr wchar_t kEdit[] = L"Edit";

// The shell's name of a path, as the dialogs show it.
std::wstring Shown(const std::wstring& path) { return common::ShellDisplayName(path); }

// The commands offered on every row, including those where nothing may be edited. Some of them,
// such as 1 and 11, sit in the View sub-menu, so the collected ids cover sub-menus too.
const std::set<UINT> kOptionCommands = {1, 2, 3, 4, 5, 11, 12, 13};
std::set<UINT> With(std::initializer_list<UINT> more) {
  // Works on a copy, so the shared base set stays as it is.
  std::set<UINT> ids = kOptionCommands;
  ids.insert(more);
  return ids;
}
// These sets are built from kOptionCommands while the program starts, so they must stay below it:
// objects in one source file are initialised in the order of their definitions.
const std::set<UINT> kAdding = With({6, 7, 8});
// The ids 9 and 10 join only where the held row is an entry of the user's own, which can be
// renamed and deleted.
const std::set<UINT> kAddingAndEditing = With({6, 7, 8, 9, 10});

// The file as the menu writes it for the fixture's tree, with the given
// programs in the root and in the folder "Mine".
std::wstring MenuFileWith(const std::wstring& rootApps, const std::wstring& mineApps) {
  // The section numbers are fixed at 1 and 2, so this fits tests that change programs or add none.
  // A test that adds a folder shifts the numbers and spells out the whole file.
  return L"[0.Start Menu]\nfolder=1.Mine\nfolder=2.Wide\n" + rootApps + L"[1.Mine]\n" + mineApps +
         L"[2.Wide]\n"
         L"app=\"A program whose name is far wider than any screen of the device\",\"x.exe\"\n";
}
// Each line ends with its line break, so the pieces can be joined in any number without a
// separator.
const wchar_t kCalculator[] = L"app=\"Calculator pad\",\"C:\\Program Files\\Samples\\calculator.exe\"\n";
const wchar_t kMine[] =
    L"app=\"Notes again\",\"C:\\Program Files\\Samples\\notes.exe\"\n"
    L"app=\"Reminder\",\"C:\\Program Files\\Samples\\reminder.exe\"\n";

class StartMenuEditing : public StartMenuPopup {
 protected:
  void SetUp() override {
    StartMenuPopup::SetUp();
    // The file browser's root is the root of the current drive.
    SetCurrentDirectoryW(L"C:\\");
    // Set after the base class has prepared the device, and put back to 0 in TearDown before the
    // base class cleans up.
    ASSERT_TRUE(testing_device::SetHoldTime(400));
  }
  void TearDown() override {
    testing_device::SetHoldTime(0);
    StartMenuPopup::TearDown();
  }

  // Holds the row until the context menu shows, while the script (menu,
  // dialogs) runs on a thread of its own; then lifts the stylus.
  void HoldRow(HWND popup, int row, std::function<void()> script) {
    // A failed check returns from HoldRow alone: the script does not run, and the calling test
    // goes on.
    ASSERT_GE(row, 0) << "no such row in " << testing::PrintToString(RowNames());
    const POINT at = RowPoint(row);
    {
      // The script has to be running before the press, because handling the press opens a menu
      // that waits for input on this thread. The inner scope ends the script before the stylus is
      // lifted.
      DialogScript running(std::move(script));
      // The press is posted, not sent, so it is handled inside Drain like real input.
      PostMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
      testing_device::Drain();
    }
    // A chosen command closes the popup, and then there is no window left to receive the lift.
    if (IsWindow(popup)) PostMessageW(popup, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    testing_device::Drain();
  }

  // Holds the row and gives the commands the menu offered; the menu is
  // closed without a choice.
  std::set<UINT> OfferedOn(HWND popup, int row) {
    // The script thread fills this set, and it is read after HoldRow has finished with the script.
    std::set<UINT> offered;
    HoldRow(popup, row, [&] {
      HMENU menu = WaitForMenu();
      // Without a menu the set stays empty, so the caller's comparison fails instead of the test
      // waiting on.
      if (!menu) return;
      for (UINT id : CommandIds(menu)) offered.insert(id);
      CancelMenu(popup);
    });
    return offered;
  }

  // Holds the row and chooses the command; then runs the rest of the script.
  void Choose(HWND popup, int row, UINT command, std::function<void()> then = {}) {
    HoldRow(popup, row, [&] {
      HMENU menu = WaitForMenu();
      // Inside the script this leaves just the lambda: the following steps are skipped, and the
      // test's later checks report what is missing.
      ASSERT_NE(menu, nullptr) << "no menu";
      ChooseMenuCommand(popup, menu, command);
      // The rest runs on the script's thread too, since the dialogs opened by the command keep the
      // popup's thread busy.
      if (then) then();
    });
  }

  // Taps through the file browser (a path from the drive's root, one tap a
  // name) and picks what the last tap chose: the file, or the folder it
  // opened.
  static void BrowseTo(const std::vector<std::wstring>& steps, bool lastIsFolder = false) {
    HWND dialog = WaitForDialog(kBrowse);
    ASSERT_NE(dialog, nullptr) << "no file browser";
    HWND list = ListOf(dialog);
    // This control shows the path of the folder the browser is in, which tells when a tap has been
    // carried out.
    HWND path = GetDlgItem(dialog, 1001);
    std::wstring at;
    for (size_t i = 0; i < steps.size(); ++i) {
      // The path grows with each step: "\Program Files", then "\Program Files\Samples", then
      // "\Program Files\Samples\notes.exe".
      at += L"\\" + steps[i];
      // The list shows the shell's names, which may differ from the names on disk, so the row is
      // looked up by Shown and not by the step itself.
      const int row = dialogs_test::RowOf(list, Shown(at));
      ASSERT_GE(row, 0) << testing::PrintToString(Shown(at)) << " not in " << testing::PrintToString(Join(Rows(list)));
      dialogs_test::TapRow(list, row);
      // After tapping a folder the next row exists only once the browser has moved there, hence
      // the wait. A file as the last step opens nothing, so the path would never change and is not
      // waited for.
      if (i + 1 < steps.size() || lastIsFolder) ASSERT_TRUE(WaitForText(path, at));
    }
    TapSoftKey(dialog, IDOK);
  }

  // Answers the name prompt with the name; gives the text it offered.
  static std::wstring Name(const std::wstring& name) {
    HWND dialog = WaitForDialog(kEdit);
    // A fatal assertion needs a function without a result, so this one records the failure and
    // returns a marker that no test expects.
    EXPECT_NE(dialog, nullptr) << "no name prompt";
    if (!dialog) return L"(none)";
    HWND field = GetDlgItem(dialog, 1002);
    // Must be read before the next line overwrites the field.
    const std::wstring offered = TextOf(field);
    SetWindowTextW(field, name.c_str());
    TapSoftKey(dialog, IDOK);
    return offered;
  }

  std::wstring StoredMenu() { return startmenu_testing::ReadStoredFile(orlo::MenuFilePath()); }
  // The tree is fetched anew at each call, so a test does not keep a reference to a tree that a
  // rebuild has replaced.
  orlo::MenuItem& Root() { return *View().root; }
  // Looks at the root's direct children and gives the first with that name, or null. The tree
  // keeps ownership, so the pointer should not be held across an edit or a rebuild.
  orlo::MenuItem* RootChild(const std::wstring& name) {
    for (auto& child : Root().children)
      if (child->text == name) return child.get();
    return nullptr;
  }
};

TEST_F(StartMenuEditing, EachRowOffersOnlyWhatMayBeDoneThere) {
  const std::string before = startmenu_testing::ReadBytes(orlo::MenuFilePath());
  HWND popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(OfferedOn(popup, RowOf(L"Calculator pad")), kAddingAndEditing) << "the user's program in the root";
  EXPECT_EQ(OfferedOn(popup, RowOf(L"Mine")), kAddingAndEditing) << "the user's folder";
  int merged = -1;
  // The rows depend on the device's folder, so the row is found by its kind and not by a name; the
  // test on merged keeps the first match.
  for (int i = 0; i < View().GetRowCount(); ++i)
    if (static_cast<orlo::MenuItem*>(View().GetRow(i))->kind == MenuItemKind::FileSystem && merged < 0) merged = i;
  ASSERT_GE(merged, 0) << "no row of the device's start menu folder";
  EXPECT_EQ(OfferedOn(popup, merged), kAdding) << "a row of the system's start menu folder";
  // Text 22 is the settings folder's name and text 23 the programs folder's, taken from the
  // language table so that they match the rows in the loaded language.
  const std::wstring settingsName = common::GetLangTable().GetText(22);
  EXPECT_EQ(OfferedOn(popup, RowOf(settingsName)), kAdding) << "the settings folder";

  TapRow(popup, L"Mine");
  // The back row cannot be renamed or deleted, but adding is offered there because it is meant for
  // the folder being shown, which is the user's.
  EXPECT_EQ(OfferedOn(popup, 0), kAdding) << "the back row";
  EXPECT_EQ(OfferedOn(popup, RowOf(L"Reminder")), kAddingAndEditing);
  TapRow(popup, orlo::kBackEntryName);

  TapRow(popup, common::GetLangTable().GetText(23));
  ASSERT_GT(View().GetRowCount(), 1);
  // Unlike in Mine, adding is missing here even on the back row: the contents come from the system
  // and not from the menu file.
  EXPECT_EQ(OfferedOn(popup, 1), kOptionCommands) << "inside the programs folder";
  EXPECT_EQ(OfferedOn(popup, 0), kOptionCommands) << "its back row";
  // The editing commands, should they reach the view here, do nothing.
  const std::wstring rowsBefore = RowNames();
  bool dialogShown = false;
  {
    // Watches for up to two seconds for any window of the standard dialog class while the commands
    // run. The flag is read after the scope has ended the script.
    DialogScript watch([&] {
      dialogShown = WaitUntil([] { return FindWindowW(L"#32770", nullptr) != nullptr; }, 2s);
    });
    // Selects a real entry, since row 0 is the back row; otherwise deleting and renaming would
    // have nothing to act on and the test would prove little.
    View().selection = 1;
    // The commands go straight to the view, past the menu that does not offer them, to show that
    // the view refuses them by itself.
    for (UINT command : {orlo::kStartMenuDelete, orlo::kStartMenuRename, orlo::kStartMenuAddProgram,
                         orlo::kStartMenuAddFolder, orlo::kStartMenuAddFolderLink})
      View().RunCommand(command);
  }
  EXPECT_FALSE(dialogShown);
  EXPECT_EQ(RowNames(), rowsBefore);
  EXPECT_EQ(ShownPopup(), popup) << "the popup stays";
  TapRow(popup, orlo::kBackEntryName);

  TapRow(popup, settingsName);
  ASSERT_GT(View().GetRowCount(), 1);
  // The text is copied, because the rows change when the group is opened.
  const std::wstring group = View().GetRow(1)->text;
  EXPECT_EQ(OfferedOn(popup, 1), kOptionCommands) << "a group folder of the settings";
  TapRow(popup, group);
  ASSERT_GT(View().GetRowCount(), 1);
  EXPECT_EQ(OfferedOn(popup, 1), kOptionCommands) << "an applet in " << testing::PrintToString(group);
  EXPECT_EQ(startmenu_testing::ReadBytes(orlo::MenuFilePath()), before) << "nothing was written";
}

TEST_F(StartMenuEditing, AProgramAddedToTheRootIsRenamedAndDeleted) {
  HWND popup = Open();
  ASSERT_NE(popup, nullptr);
  std::wstring offered;
  // The held row only decides which folder receives the program: Calculator pad is in the root, so
  // the new entry goes there.
  Choose(popup, RowOf(L"Calculator pad"), orlo::kStartMenuAddProgram, [&] {
    BrowseTo({L"Program Files", L"Samples", L"notes.exe"});
    offered = Name(L"My notes");
  });
  EXPECT_EQ(offered, Shown(L"\\Program Files\\Samples\\notes.exe")) << "the shell's name is offered";
  EXPECT_EQ(ShownPopup(), nullptr) << "the popup closed before the dialogs";
  // The browser gives paths from the drive's root without a drive letter, unlike the fixture's
  // entries, which begin with C:.
  const std::wstring added = L"app=\"My notes\",\"\\Program Files\\Samples\\notes.exe\"\n";
  EXPECT_EQ(StoredMenu(), MenuFileWith(std::wstring(kCalculator) + added, kMine));
  // Checked before the entry is used on the next line.
  ASSERT_NE(RootChild(L"My notes"), nullptr);
  EXPECT_EQ(RootChild(L"My notes")->kind, MenuItemKind::Custom);

  popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_GE(RowOf(L"My notes"), 0) << "the menu shows it";
  // The file keeps names between quotes: a quote typed in is left out.
  Choose(popup, RowOf(L"My notes"), orlo::kStartMenuRename, [&] { offered = Name(L"Note\"book"); });
  EXPECT_EQ(offered, L"My notes") << "pre-filled with the name";
  EXPECT_EQ(StoredMenu(),
            MenuFileWith(std::wstring(kCalculator) + L"app=\"Notebook\",\"\\Program Files\\Samples\\notes.exe\"\n",
                         kMine));

  popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_GE(RowOf(L"Notebook"), 0);
  std::wstring question;
  Choose(popup, RowOf(L"Notebook"), orlo::kStartMenuDelete, [&] {
    // The question box has an empty title, so that is what it is found by.
    HWND box = WaitForDialog(L"");
    ASSERT_NE(box, nullptr) << "no question";
    question = TextOf(GetDlgItem(box, platform::kMessageBoxTextId));
    PressButton(box, IDNO);
  });
  EXPECT_EQ(question, L"Delete \"Notebook\"?");
  EXPECT_NE(RootChild(L"Notebook"), nullptr) << "No keeps it";

  // Choosing a command closed the popup even though the answer was No, so it has to be opened
  // again.
  popup = Open();
  ASSERT_NE(popup, nullptr);
  Choose(popup, RowOf(L"Notebook"), orlo::kStartMenuDelete, [&] {
    HWND box = WaitForDialog(L"");
    ASSERT_NE(box, nullptr) << "no question";
    PressButton(box, IDYES);
  });
  EXPECT_EQ(RootChild(L"Notebook"), nullptr);
  // Adding, renaming and deleting together bring the file back to the text of the fixture's tree.
  EXPECT_EQ(StoredMenu(), MenuFileWith(kCalculator, kMine));
  popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(RowOf(L"Notebook"), -1) << "the menu lost it";
}

TEST_F(StartMenuEditing, AProgramAddedInTheUsersFolderGoesAfterItsFoldersInNameOrder) {
  HWND popup = Open();
  ASSERT_NE(popup, nullptr);
  // A new folder in the root first, and one inside "Mine".
  Choose(popup, RowOf(L"Mine"), orlo::kStartMenuAddFolder, [&] { Name(L"Games"); });
  // Although Mine was held, Games goes beside it and not into it, because the root was the folder
  // shown. Sorting puts Games first, so Mine moves from 1 to 2 and Wide from 2 to 3. The empty
  // folder still gets a section.
  EXPECT_EQ(StoredMenu(), L"[0.Start Menu]\nfolder=1.Games\nfolder=2.Mine\nfolder=3.Wide\n" + std::wstring(kCalculator) +
                              L"[1.Games]\n[2.Mine]\n" + kMine +
                              L"[3.Wide]\n"
                              L"app=\"A program whose name is far wider than any screen of the device\",\"x.exe\"\n")
      << "sections numbered afresh";
  popup = Open();
  ASSERT_NE(popup, nullptr);
  TapRow(popup, L"Mine");
  // Row 0 inside Mine is the back row; holding it adds to Mine, not to the root.
  Choose(popup, 0, orlo::kStartMenuAddFolder, [&] { Name(L"Tools"); });
  popup = Open();
  ASSERT_NE(popup, nullptr);
  TapRow(popup, L"Mine");
  Choose(popup, RowOf(L"Reminder"), orlo::kStartMenuAddProgram, [&] {
    BrowseTo({L"Program Files", L"Samples", L"tasks.exe"});
    Name(L"Agenda");
  });
  orlo::MenuItem* mine = RootChild(L"Mine");
  ASSERT_NE(mine, nullptr);
  // The new folder comes before all programs, and Agenda takes its place by name, although it was
  // added last.
  EXPECT_EQ(startmenu_testing::Names(*mine), L"Tools, Agenda, Notes again, Reminder");
  // Tools is numbered 3 directly after its parent Mine, which pushes Wide to 4. Sections follow in
  // the order of their numbers.
  EXPECT_EQ(StoredMenu(), L"[0.Start Menu]\n"
                          L"folder=1.Games\n"
                          L"folder=2.Mine\n"
                          L"folder=4.Wide\n" +
                              std::wstring(kCalculator) +
                              L"[1.Games]\n"
                              L"[2.Mine]\n"
                              L"folder=3.Tools\n"
                              L"app=\"Agenda\",\"\\Program Files\\Samples\\tasks.exe\"\n" +
                              kMine +
                              L"[3.Tools]\n"
                              L"[4.Wide]\n"
                              L"app=\"A program whose name is far wider than any screen of the device\",\"x.exe\"\n");
  popup = Open();
  ASSERT_NE(popup, nullptr);
  TapRow(popup, L"Mine");
  // The first name is the back row, shown in every opened folder.
  EXPECT_EQ(RowNames(), L". ., Tools, Agenda, Notes again, Reminder") << "the menu shows them";
}

TEST_F(StartMenuEditing, AFolderLinkIsAddedUnderItsShellName) {
  HWND popup = Open();
  ASSERT_NE(popup, nullptr);
  std::wstring offered;
  Choose(popup, RowOf(L"Calculator pad"), orlo::kStartMenuAddFolderLink, [&] {
    // The last step is a folder, so the helper waits until the browser has entered it and then
    // picks the folder it is in.
    BrowseTo({L"Program Files"}, true);
    offered = Name(L"Installed");
  });
  EXPECT_EQ(offered, Shown(L"\\Program Files"));
  orlo::MenuItem* link = RootChild(L"Installed");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->kind, MenuItemKind::FileFolder);
  // A link is sorted among the folders, so Installed stands before Mine. It has no number and no
  // section, as its contents are not kept in the file, and Mine and Wide keep 1 and 2.
  EXPECT_EQ(StoredMenu(), std::wstring(L"[0.Start Menu]\n"
                                       L"FileFolder=\"Installed\",\"\\Program Files\"\n"
                                       L"folder=1.Mine\nfolder=2.Wide\n") +
                              kCalculator + L"[1.Mine]\n" + kMine +
                              L"[2.Wide]\n"
                              L"app=\"A program whose name is far wider than any screen of the device\",\"x.exe\"\n");
}

TEST_F(StartMenuEditing, CancelInADialogChangesNothing) {
  const std::string before = startmenu_testing::ReadBytes(orlo::MenuFilePath());
  HWND popup = Open();
  ASSERT_NE(popup, nullptr);
  Choose(popup, RowOf(L"Calculator pad"), orlo::kStartMenuAddProgram, [&] {
    HWND dialog = WaitForDialog(kBrowse);
    ASSERT_NE(dialog, nullptr);
    // Cancelling the browser ends the command, so no name prompt has to be answered.
    TapSoftKey(dialog, IDCANCEL);
  });
  popup = Open();
  ASSERT_NE(popup, nullptr);
  Choose(popup, RowOf(L"Calculator pad"), orlo::kStartMenuRename, [&] {
    HWND dialog = WaitForDialog(kEdit);
    ASSERT_NE(dialog, nullptr);
    // A new name is typed first, so the test shows that Cancel throws the input away and not
    // merely that nothing was entered.
    SetWindowTextW(GetDlgItem(dialog, 1002), L"Changed");
    TapSoftKey(dialog, IDCANCEL);
  });
  EXPECT_NE(RootChild(L"Calculator pad"), nullptr);
  EXPECT_EQ(startmenu_testing::ReadBytes(orlo::MenuFilePath()), before);
}

TEST_F(StartMenuEditing, AnOptionSwitchSavesTheSettingsRebuildsAndCloses) {
  HWND popup = Open();
  ASSERT_NE(popup, nullptr);
  // The switch is made from inside a folder, so that the last check can show the next opening
  // starting at the root.
  TapRow(popup, L"Mine");
  std::vector<MenuLine> lines;
  std::vector<MenuLine> view;
  HoldRow(popup, 1, [&] {
    HMENU menu = WaitForMenu();
    ASSERT_NE(menu, nullptr);
    lines = MenuLines(menu);
    // The lines of the sub-menu are read while the menu is still open, before the command closes
    // it.
    for (const MenuLine& line : lines)
      if (line.submenu) view = MenuLines(line.submenu);
    ChooseMenuCommand(popup, menu, orlo::kStartMenuToggleSettings);
  });
  // The marks before the switch: settings, grouped, the start menu folder
  // and programs on; recent off; icons shown; custom colours as set.
  ASSERT_NE(FindLine(lines, 3), nullptr);
  EXPECT_TRUE(FindLine(lines, 3)->checked);
  EXPECT_TRUE(FindLine(lines, 12)->checked);
  EXPECT_FALSE(FindLine(lines, 13)->checked);
  EXPECT_TRUE(FindLine(lines, 4)->checked);
  EXPECT_TRUE(FindLine(lines, 2)->checked);
  ASSERT_NE(FindLine(view, 1), nullptr);
  EXPECT_FALSE(FindLine(view, 1)->checked);
  // This mark means the opposite of the setting: it is set when custom colours are off.
  EXPECT_EQ(FindLine(view, 11)->checked, !common::GetSettings().GetCustomColorsInMenu());
  EXPECT_EQ(lines.back().text, L"View");

  EXPECT_EQ(ShownPopup(), nullptr) << "closed";
  // One bit is cleared and the other options stay: kOptions & ~SMO_SETTINGS.
  EXPECT_EQ(common::GetSettings().barOptions->startMenu.options, kOptions & ~SMO_SETTINGS);
  // A second settings object loads what was stored, so this proves the saving and not just the
  // change in memory.
  common::Settings saved;
  saved.LoadSettings();
  EXPECT_EQ(saved.barOptions->startMenu.options, kOptions & ~SMO_SETTINGS) << "saved";
  EXPECT_EQ(RootChild(common::GetLangTable().GetText(22)), nullptr) << "rebuilt without the settings folder";
  popup = Open();
  ASSERT_NE(popup, nullptr);
  // A stack of one entry holds the root alone; the visit to Mine is forgotten.
  EXPECT_EQ(View().navigationStack.size(), 1u) << "the next opening shows the root";
}

TEST_F(StartMenuEditing, ASaveThatFailsKeepsTheOldFileAndTellsTheUser) {
  const std::string before = startmenu_testing::ReadBytes(orlo::MenuFilePath());
  // The new file is written beside the old one first; a folder in its place
  // makes that fail (permissions do not stop the test's user).
  const std::wstring blocker = orlo::MenuFilePath() + L".tmp";
  ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));
  // Removes the blocking folder when the test ends, also when an assertion returns early; left in
  // place, it would make later saves fail.
  struct Unblock {
    std::wstring path;
    ~Unblock() { RemoveDirectoryW(path.c_str()); }
  } unblock{blocker};
  HWND popup = Open();
  ASSERT_NE(popup, nullptr);
  std::wstring told;
  Choose(popup, RowOf(L"Mine"), orlo::kStartMenuAddFolder, [&] {
    // The name prompt is answered as usual; the failure shows only afterwards, when the changed
    // tree is saved.
    Name(L"Games");
    HWND box = WaitForDialog(L"");
    ASSERT_NE(box, nullptr) << "the user is not told";
    told = TextOf(GetDlgItem(box, platform::kMessageBoxTextId));
    EXPECT_TRUE(testing_device::SaveScreenshot("startmenu-not-saved"));
    PressButton(box, IDOK);
  });
  EXPECT_EQ(told, L"The start menu could not be saved to " + orlo::MenuFilePath() + L".");
  EXPECT_EQ(startmenu_testing::ReadBytes(orlo::MenuFilePath()), before) << "the old file is intact";
}

// The name goes into both the test's name and the screenshots' names, and the last field is the
// word the question must begin with.
struct Language {
  const char* name;
  const wchar_t* file;
  const wchar_t* deleteWord;
};

// The fixture already derives from a gtest class, so the parameter is added through
// WithParamInterface and not through TestWithParam.
class StartMenuEditingScreens : public StartMenuEditing, public ::testing::WithParamInterface<Language> {};

TEST_P(StartMenuEditingScreens, TheMenuAndTheQuestionFitTheScreen) {
  // The language must be loaded before the rebuild, because the names of the generated folders are
  // taken from the table when the tree is built.
  common::GetLangTable().LoadLanguage(GetParam().file);
  orlo::GetStartMenu().Rebuild();
  HWND popup = Open();
  ASSERT_NE(popup, nullptr);
  std::wstring question;
  const std::string suffix = GetParam().name;
  Choose(popup, RowOf(L"Calculator pad"), orlo::kStartMenuDelete, [&] {
    // The menu, with its sub-menu open too, on the screen.
    HWND menuWindow = FindWindowW(L"#32768", nullptr);
    // This runs after the command has been chosen, so the menu's window may be gone by now; its
    // bounds are checked only if it is still there.
    if (menuWindow) {
      RECT r{};
      GetWindowRect(menuWindow, &r);
      EXPECT_LE(r.right, GetSystemMetrics(SM_CXSCREEN));
      EXPECT_LE(r.bottom, GetSystemMetrics(SM_CYSCREEN));
    }
    HWND box = WaitForDialog(L"");
    ASSERT_NE(box, nullptr);
    question = TextOf(GetDlgItem(box, platform::kMessageBoxTextId));
    EXPECT_TRUE(LiesInside(GetDlgItem(box, platform::kMessageBoxTextId), box));
    EXPECT_TRUE(testing_device::SaveScreenshot("startmenu-delete-" + suffix));
    // Answering No keeps the entry, which the second half of the test holds again.
    PressButton(box, IDNO);
  });
  EXPECT_EQ(question, std::wstring(GetParam().deleteWord) + L" \"Calculator pad\"?");
  popup = Open();
  ASSERT_NE(popup, nullptr);
  HoldRow(popup, RowOf(L"Calculator pad"), [&] {
    HMENU menu = WaitForMenu();
    ASSERT_NE(menu, nullptr);
    // Here the menu is certainly open, since WaitForMenu has returned it and no command has been
    // chosen. The class name #32768 is the one Windows gives its menu windows.
    HWND menuWindow = FindWindowW(L"#32768", nullptr);
    RECT r{};
    GetWindowRect(menuWindow, &r);
    EXPECT_LE(r.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(r.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_GE(r.top, 0);
    EXPECT_TRUE(testing_device::SaveScreenshot("startmenu-context-menu-" + suffix));
    CancelMenu(popup);
  });
}

// The German word is written with an escape for its umlaut, so the expected text does not depend
// on the encoding of the source file.
INSTANTIATE_TEST_SUITE_P(Languages, StartMenuEditingScreens,
                         ::testing::Values(Language{"english", L"english.lang.txt", L"Delete"},
                                           Language{"german", L"german.lang.txt", L"L\u00f6schen"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
