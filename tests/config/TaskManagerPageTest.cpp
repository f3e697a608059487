// orlocfg's Taskmanager page on a booted device, inside the sheet, driven
// from a script thread: its two option bits, the button list editor on the
// user's buttons, the Exceptions dialog writing ignore.txt at once (or not
// at all on Cancel), the flags of an added program, and the gesture map's
// rows; the values in the settings file saved after the sheet's OK.
// Screenshots of the page and its dialogs in English and German.
#include <gtest/gtest.h>

#include <fstream>

#include "ConfigTesting.h"
#include "FormChecks.h"
#include "TreeTesting.h"
#include "common/OptionBits.h"
#include "common/dialogs/DialogIds.h"
#include "common/dialogs/FileBrowserDialog.h"
#include "common/dialogs/SmallDialogs.h"
#include "common/exceptions/ExceptionList.h"
#include "config/buttons/ButtonsIds.h"
#include "config/taskmanager/TaskmanagerIds.h"

namespace {

using namespace config_test;
using dialogs_test::DialogScript;
using dialogs_test::PressButton;
using dialogs_test::TapSoftKey;
using dialogs_test::WaitForDialog;
using dialogs_test::WaitForDialogGone;

// Zero-based position of the page among the sheet's tabs: General is 0, Menu 1, Task manager 2.
constexpr int kTaskManagerPage = 2;
// The English captions by which the script finds the open dialogs. A run in another language takes
// its captions from TitlesIn instead.
constexpr wchar_t kExceptionsTitle[] = L"Exceptions";
constexpr wchar_t kGesturesTitle[] = L"Gesture map";
constexpr wchar_t kFlagsTitle[] = L"Add to exceptions";
constexpr wchar_t kInvalidRows[] = L"Invalid rows. (Max = 3 Min = 1)";

// The fixture's file readers, for the helpers outside it.
struct Files : ConfigTest {
  using ConfigTest::FileBytes;
  using ConfigTest::ReadSettingsFile;
};

// The path the program itself uses by default, so the tests seed and read the same file that the
// dialog loads and saves.
std::wstring IgnoreFile() { return common::ExceptionList::DefaultPath(); }

// The text as a stored file: UTF-16 little-endian with the byte-order mark.
std::string Utf16(const std::wstring& text) {
  // Holds exactly two bytes, the mark U+FEFF with its low byte first.
  std::string bytes = "\xFF\xFE";
  for (wchar_t unit : text) {
    // Low byte before high byte: '[' is 0x005B and becomes 5B 00. The zero is appended as a char,
    // so the string keeps it instead of ending there.
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>((unit >> 8) & 0xFF);
  }
  return bytes;
}

// Replaces the whole file. Binary mode keeps each \r\n as given, and the stream closes on return,
// so the bytes are on disk before a dialog opens the file.
void WriteIgnoreFile(const std::string& bytes) {
  std::ofstream out(IgnoreFile().c_str(), std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The bytes ExceptionList writes for these exceptions.
std::string CanonicalFile(const std::vector<common::Exception>& exceptions) {
  // Built with the program's own writer, so a comparison with this checks the entries and their
  // order and not the layout. The layout itself is pinned by the test that expects an empty
  // section.
  common::ExceptionList list;
  for (const auto& exception : exceptions) list.Add(exception);
  // A sibling name, so that making the expected bytes never touches the ignore.txt under test. It
  // is deleted again once read.
  const std::wstring path = IgnoreFile() + L".expected";
  EXPECT_TRUE(list.Save(path));
  std::string bytes = Files::FileBytes(path);
  DeleteFileW(path.c_str());
  return bytes;
}

// Each test starts without ignore.txt and leaves none behind. One that needs exceptions writes the
// file before it opens the sheet.
class TaskManagerPage : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    UseConfigDialogHost();
    DeleteFileW(IgnoreFile().c_str());
  }
  void TearDown() override {
    // A test may stop while the file is still read-only, and DeleteFileW refuses such a file, so
    // the attribute goes first. Without a file both calls fail with no effect.
    SetFileAttributesW(IgnoreFile().c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(IgnoreFile().c_str());
    ConfigTest::TearDown();
  }

  // Runs the sheet with the steps on the task manager page; the sheet ends
  // with OK (its settings then saved, as the program saves them) or Cancel.
  bool RunOnPage(const std::function<void(HWND page)>& steps, bool confirm) {
    // The steps run while the sheet is open and must leave the page's dialogs closed, because the
    // sheet's own OK or Cancel comes right after them.
    const bool confirmed = RunSheet([&] {
      HWND sheet = WaitForSheet();
      ASSERT_NE(sheet, nullptr);
      HWND page = ShowPage(sheet, kTaskManagerPage);
      ASSERT_NE(page, nullptr);
      steps(page);
      if (confirm)
        ConfirmSheet(sheet);
      else
        CancelSheet(sheet);
    });
    // The sheet only answers OK or Cancel. Storing is this separate step, so after Cancel the
    // settings file stays as it was and after OK ReadSettingsFile sees the new values.
    if (confirmed) EXPECT_TRUE(common::GetSettings().SaveSettings());
    return confirmed;
  }

  // Opens the dialog of the page's button and runs the steps on it; they
  // end it.
  static void OnDialog(HWND page, int button, const wchar_t* title, const std::function<void(HWND)>& steps) {
    // The dialog is found by its title, so this must match the loaded language. Steps that leave
    // it open fail the wait for its disappearance.
    PressButton(page, button);
    HWND dialog = WaitForDialog(title);
    ASSERT_NE(dialog, nullptr) << testing::PrintToString(std::wstring(title));
    steps(dialog);
    EXPECT_TRUE(WaitForDialogGone(title));
    // The page's thread has done what follows the dialog (ignore.txt written)
    // once it answers again.
    DWORD_PTR answer = 0;
    // WM_NULL does nothing by itself; the answer counts, since the page's thread gives it only
    // when it is back to handling messages. Without this, a test reading ignore.txt directly
    // afterwards could be too early. The wait ends after ten seconds at the latest.
    SendMessageTimeoutW(page, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer);
  }

  static std::wstring TreeOutline(HWND dialog) { return Outline(GetDlgItem(dialog, IDC_EXCEPTIONS_TREE)); }
};

// Both values are the whole option word, so a change to an unrelated bit shows as well.
struct OptionCase {
  uint32_t before;
  bool alignShown;
  bool notificationsShown;
  uint32_t after;  // once both boxes are toggled
};

// The two boxes read their bits in opposite senses: the align box is ticked when its bit is set,
// the notifications box when its bit is clear. 0x1FC has neither bit, so it shows unticked and
// ticked; toggling both sets both bits. The second case goes the same way back to 0x1FC.
TEST_F(TaskManagerPage, TheCheckBoxesShowTheTwoOptionBitsAndSetThemOnOk) {
  const OptionCase cases[] = {
      {0x1FC, false, true, 0x1FC | kTaskOptionFixedSlots | kTaskOptionNoNotifyButton},
      {0x1FC | kTaskOptionFixedSlots | kTaskOptionNoNotifyButton, true, false, 0x1FC},
  };
  for (const OptionCase& c : cases) {
    SaveSettings([&](common::Settings& settings) { settings.barOptions->taskPanel.options = c.before; });
    // Start as the opposite of what is expected, so a script that never reads the boxes fails the
    // comparison.
    bool align = !c.alignShown, notifications = !c.notificationsShown;
    EXPECT_TRUE(RunOnPage(
        [&](HWND page) {
          align = IsChecked(page, IDC_TASKS_ALIGN_LEFT);
          notifications = IsChecked(page, IDC_TASKS_NOTIFICATIONS);
          SetChecked(page, IDC_TASKS_ALIGN_LEFT, !align);
          SetChecked(page, IDC_TASKS_NOTIFICATIONS, !notifications);
        },
        true));
    EXPECT_EQ(align, c.alignShown) << c.before;
    EXPECT_EQ(notifications, c.notificationsShown) << c.before;
    // Read back from the file, not from memory, so the save is covered too.
    EXPECT_EQ(ReadSettingsFile()->barOptions->taskPanel.options, c.after) << c.before;
    common::DestroySettings();
  }
}

// Compares the whole word with the old one plus the single bit, which shows that the untouched
// align box writes its own bit back unchanged.
TEST_F(TaskManagerPage, UncheckingNotificationsAloneSetsBit0x1000) {
  const uint32_t before = ReadSettingsFile()->barOptions->taskPanel.options;
  ASSERT_FALSE(before & kTaskOptionNoNotifyButton);
  EXPECT_TRUE(RunOnPage([&](HWND page) { SetChecked(page, IDC_TASKS_NOTIFICATIONS, false); }, true));
  EXPECT_EQ(ReadSettingsFile()->barOptions->taskPanel.options, before | kTaskOptionNoNotifyButton);
}

TEST_F(TaskManagerPage, GestureRowsOutsideOneToThreeAreRefusedAndThreeIsStored) {
  // Both start values differ from those entered later (2 against 3, false against true), so the
  // file can only match if the dialog stored them.
  SaveSettings([](common::Settings& settings) {
    settings.gestures.rows = 2;
    settings.gestures.hideIcons = false;
  });
  std::wstring shownRows;
  std::vector<std::wstring> told;
  EXPECT_TRUE(RunOnPage(
      [&](HWND page) {
        OnDialog(page, IDC_TASKS_GESTURES, kGesturesTitle, [&](HWND dialog) {
          shownRows = TextOf(dialog, IDC_GESTURE_ROWS);
          EXPECT_EQ(TextOf(dialog, IDC_GESTURE_ROWS_LABEL), L"Rows");
          EXPECT_FALSE(IsShown(dialog, IDC_GESTURE_TEST));
          EXPECT_FALSE(IsShown(dialog, IDC_GESTURE_VIBRATION));
          EXPECT_FALSE(IsShown(dialog, IDC_GESTURE_CELL_KIND));
          // The values just below and just above the range, and a field with no number at all.
          // Each must be refused with the same message.
          for (const wchar_t* rows : {L"0", L"4", L""}) {
            SetText(dialog, IDC_GESTURE_ROWS, rows);
            TapSoftKey(dialog, IDOK);
            HWND box = WaitForMessageBox();
            ASSERT_NE(box, nullptr) << testing::PrintToString(std::wstring(rows));
            told.push_back(MessageText(box));
            // The box is dismissed and gone before the next round, which needs the dialog beneath
            // it to take input again.
            PressButton(box, IDOK);
            ASSERT_TRUE(WaitForDialogGone(L""));
            // The same handle means that the dialog was never closed and reopened.
            EXPECT_EQ(WaitForDialog(kGesturesTitle), dialog) << "the dialog stays open";
          }
          // The one accepted value comes last: this OK closes the dialog, as OnDialog requires of
          // its steps.
          SetText(dialog, IDC_GESTURE_ROWS, L"3");
          SetChecked(dialog, IDC_GESTURE_HIDE_ICONS, true);
          TapSoftKey(dialog, IDOK);
        });
      },
      true));
  EXPECT_EQ(shownRows, L"2");
  EXPECT_EQ(told, (std::vector<std::wstring>{kInvalidRows, kInvalidRows, kInvalidRows}));
  auto saved = ReadSettingsFile();
  EXPECT_EQ(saved->gestures.rows, 3);
  EXPECT_TRUE(saved->gestures.hideIcons);
}

// The user's buttons in the saved file, in order.
std::wstring SavedButtons() {
  // Every name is followed by a blank, the last one too, so two buttons read as "Calc Startmenu ".
  std::wstring names;
  const auto saved = Files::ReadSettingsFile();
  for (const auto& button : saved->barButtons)
    if (button->IsUserButton()) names += button->name + L" ";
  return names;
}

// Moves the same button up twice, first ending with Cancel and then with OK. The second opening
// shows whether the cancelled move leaked into the settings, and the saved file shows whether the
// confirmed one arrived.
TEST_F(TaskManagerPage, TheButtonsDialogEditsTheUsersButtonsCancelKeepsThemAndOkStoresTheNewOrder) {
  SaveSettings([](common::Settings& settings) {
    auto calc = std::make_unique<common::BarButton>();
    calc->name = L"Calc";
    calc->imageName = L"home24x24.png";
    calc->tapAction = 9;
    calc->tapParameter = L"\\Windows\\calc.exe";
    // Goes in at index 1, directly behind Startmenu and ahead of the built-in buttons, so one step
    // up makes it the first.
    settings.barButtons.insert(settings.barButtons.begin() + 1, std::move(calc));
  });
  std::wstring first, second;
  EXPECT_TRUE(RunOnPage(
      [&](HWND page) {
        // The move is made in the dialog and then dropped; the next opening must list the buttons
        // in their old order.
        OnDialog(page, IDC_TASKS_BUTTONS, L"Taskbar buttons", [&](HWND dialog) {
          HWND tree = GetDlgItem(dialog, IDC_BUTTONS_TREE);
          first = Outline(tree);
          SelectItem(tree, FindItem(tree, L"Calc"));
          Command(dialog, IDC_BUTTONS_UP);
          TapSoftKey(dialog, IDCANCEL);
        });
        OnDialog(page, IDC_TASKS_BUTTONS, L"Taskbar buttons", [&](HWND dialog) {
          HWND tree = GetDlgItem(dialog, IDC_BUTTONS_TREE);
          second = Outline(tree);
          SelectItem(tree, FindItem(tree, L"Calc"));
          Command(dialog, IDC_BUTTONS_UP);
          TapSoftKey(dialog, IDOK);
        });
      },
      true));
  // Startmenu and Calc are the user's, both on the left. The two built-in buttons in the list do
  // not appear in the tree.
  EXPECT_EQ(first, L"Left: Startmenu, Calc | Right:") << "the built-in buttons are not the user's to edit";
  EXPECT_EQ(second, first) << "Cancel kept the list";
  EXPECT_EQ(SavedButtons(), L"Calc Startmenu ");
  const auto& buttons = common::GetSettings().barButtons;
  // Two user buttons and two built-in ones: reordering the first group must neither lose nor
  // duplicate an entry of the second.
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_EQ(buttons[2]->identifier, common::kNotificationButtonId) << "the built-in ones stay after them";
  EXPECT_EQ(buttons[3]->identifier, common::kDownloadButtonId);
  // The parameter moved along with its button, so the whole entry changed place and not just its
  // name.
  EXPECT_EQ(buttons[0]->tapParameter, std::optional<std::wstring>(L"\\Windows\\calc.exe"));
}

// Two exceptions in a file of another writer's layout (an unknown line, a
// name shorter than a path).
const std::wstring kIgnoreText =
    L"[ignore]\r\napp=\"\\Windows\\tmail.exe\",\"5\"\r\nnote=kept by hand\r\napp=\"notes\",\"18\"\r\n";
// The entries that kIgnoreText stands for. The flags are sums: 5 is 1 + 4, show in task panel and
// close; 18 is 2 + 16, show in popup menu and hard.
const std::vector<common::Exception> kIgnoreEntries = {{L"\\Windows\\tmail.exe", 5}, {L"notes", 18}};

TEST_F(TaskManagerPage, ExceptionsShowsEachExceptionWithItsFlagsAndDeleteThenCancelLeavesTheFileAlone) {
  // Kept byte for byte. The hand-written note line is not part of any entry and would be lost in a
  // rewrite, so equal bytes at the end prove that nothing was written.
  const std::string original = Utf16(kIgnoreText);
  WriteIgnoreFile(original);
  std::wstring outline, question, afterDelete;
  std::vector<bool> checks;
  EXPECT_FALSE(RunOnPage(
      [&](HWND page) {
        OnDialog(page, IDC_TASKS_EXCEPTIONS, kExceptionsTitle, [&](HWND dialog) {
          HWND tree = GetDlgItem(dialog, IDC_EXCEPTIONS_TREE);
          outline = Outline(tree);
          // Collects each root followed by its four children, ten values for the two exceptions.
          for (HTREEITEM root : Roots(tree)) {
            checks.push_back(ItemChecked(tree, root));
            for (HTREEITEM child : Children(tree, root)) checks.push_back(ItemChecked(tree, child));
          }
          // A check item selected: its exception is the one deleted.
          SelectItem(tree, Children(tree, Roots(tree)[0])[2]);
          // The selected item is the third check of the first exception. The question must name
          // the program above it, not the check.
          PressButton(dialog, IDC_EXCEPTIONS_DELETE);
          HWND box = WaitForMessageBox();
          ASSERT_NE(box, nullptr);
          question = MessageText(box);
          PressButton(box, IDYES);
          ASSERT_TRUE(WaitForDialogGone(L""));
          // Read before Cancel, so it shows that the deletion took effect in the dialog although
          // the file stays as it was.
          afterDelete = Outline(tree);
          TapSoftKey(dialog, IDCANCEL);
        });
      },
      false));
  EXPECT_EQ(outline,
            L"\\Windows\\tmail.exe: Show in task panel, Show in popup menu, Close, Hard (WM_QUIT) | "
            L"notes: Show in task panel, Show in popup menu, Close, Hard (WM_QUIT)");
  // In groups of five: a ticked root, then the flags 1, 2, 4 and 16. 5 gives true, false, true,
  // false and 18 gives false, true, false, true.
  EXPECT_EQ(checks, (std::vector<bool>{true, true, false, true, false, true, false, true, false, true}))
      << "roots checked; the children by the flags 5 and 18";
  EXPECT_EQ(question, L"Delete '\\Windows\\tmail.exe'?");
  EXPECT_EQ(afterDelete, L"notes: Show in task panel, Show in popup menu, Close, Hard (WM_QUIT)");
  EXPECT_EQ(Files::FileBytes(IgnoreFile()), original) << "Cancel wrote nothing";
}

// Runs once without an edit and once with two. Even the unedited OK rewrites the file in the
// program's own layout, so the note line disappears while the entries stay.
TEST_F(TaskManagerPage, ExceptionsOkWritesTheFileAtOnceWithTheSameEntriesOrTheFlagsTicked) {
  for (bool untick : {false, true}) {
    WriteIgnoreFile(Utf16(kIgnoreText));
    std::string whileSheetOpen;
    EXPECT_FALSE(RunOnPage(
        [&](HWND page) {
          OnDialog(page, IDC_TASKS_EXCEPTIONS, kExceptionsTitle, [&](HWND dialog) {
            HWND tree = GetDlgItem(dialog, IDC_EXCEPTIONS_TREE);
            if (untick) {
              SetItemChecked(tree, Children(tree, Roots(tree)[0])[0], false);  // 5 becomes 4
              SetItemChecked(tree, Children(tree, Roots(tree)[1])[1], false);  // 18 becomes 16
            }
            TapSoftKey(dialog, IDOK);
          });
          // Taken while the sheet is still open, after OnDialog has waited for the page's thread:
          // the dialog's OK alone writes the file, before the sheet is answered.
          whileSheetOpen = Files::FileBytes(IgnoreFile());
        },
        false));
    const std::vector<common::Exception> expected =
        untick ? std::vector<common::Exception>{{L"\\Windows\\tmail.exe", 4}, {L"notes", 16}} : kIgnoreEntries;
    EXPECT_EQ(whileSheetOpen, CanonicalFile(expected)) << "untick " << untick;
    // Every run ends with the sheet's Cancel, which must not bring the old exceptions back.
    EXPECT_EQ(Files::FileBytes(IgnoreFile()), whileSheetOpen) << "the sheet's Cancel changes nothing";
  }
}

TEST_F(TaskManagerPage, WithoutIgnoreTxtTheTreeIsEmptyAndOkWritesAnEmptySection) {
  // Not empty at first, so an empty result can only come from the tree that was read.
  std::wstring outline = L"untouched";
  EXPECT_FALSE(RunOnPage(
      [&](HWND page) {
        OnDialog(page, IDC_TASKS_EXCEPTIONS, kExceptionsTitle, [&](HWND dialog) {
          outline = TreeOutline(dialog);
          Command(dialog, IDC_EXCEPTIONS_DELETE);  // nothing selected: nothing asked
          TapSoftKey(dialog, IDOK);
        });
      },
      false));
  EXPECT_EQ(outline, L"");
  // Spelled out and not taken from CanonicalFile, so this fixes the actual bytes: the mark, the
  // section header and one line end.
  EXPECT_EQ(Files::FileBytes(IgnoreFile()), Utf16(L"[ignore]\r\n"));
}

// Follows one edit through a refused save and a second attempt, checking in between that the file,
// the open dialog and the unticked box are all as they should be.
TEST_F(TaskManagerPage, AFailedWriteOfTheExceptionsIsReportedAndTheDialogStaysOpenWithTheEdit) {
  const std::string original = Utf16(kIgnoreText);
  WriteIgnoreFile(original);
  // The save replaces no read-only file.
  ASSERT_TRUE(SetFileAttributesW(IgnoreFile().c_str(), FILE_ATTRIBUTE_READONLY));
  std::wstring message;
  std::string afterRefusal;
  bool openAfterRefusal = false, editKept = false;
  EXPECT_FALSE(RunOnPage(
      [&](HWND page) {
        OnDialog(page, IDC_TASKS_EXCEPTIONS, kExceptionsTitle, [&](HWND dialog) {
          HWND tree = GetDlgItem(dialog, IDC_EXCEPTIONS_TREE);
          SetItemChecked(tree, Children(tree, Roots(tree)[0])[0], false);  // 5 becomes 4
          TapSoftKey(dialog, IDOK);
          HWND box = WaitForMessageBox();
          ASSERT_NE(box, nullptr);
          message = MessageText(box);
          PressButton(box, IDOK);
          ASSERT_TRUE(WaitForDialogGone(L""));
          // These three are read after the message box is gone and before the attribute is
          // cleared, so they describe the state that the refusal left.
          afterRefusal = Files::FileBytes(IgnoreFile());
          openAfterRefusal = IsWindowVisible(dialog) != FALSE;
          editKept = !ItemChecked(tree, Children(tree, Roots(tree)[0])[0]);
          // Once the file may be written, OK again writes the same edit.
          SetFileAttributesW(IgnoreFile().c_str(), FILE_ATTRIBUTE_NORMAL);
          // This OK succeeds and closes the dialog. No tick is changed between the two attempts,
          // so the 4 in the file comes from the edit made before the refusal.
          TapSoftKey(dialog, IDOK);
        });
      },
      false));
  EXPECT_EQ(message, L"The exceptions could not be saved.");
  EXPECT_EQ(afterRefusal, original);
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_TRUE(editKept);
  EXPECT_EQ(Files::FileBytes(IgnoreFile()), CanonicalFile({{L"\\Windows\\tmail.exe", 4}, {L"notes", 18}}));
}

// The boxes to click in the flags dialog and the sum they must give: close is 4, and close with
// hard is 4 + 16 = 0x14.
struct AddCase {
  std::vector<int> boxes;
  uint32_t flags;
};

TEST_F(TaskManagerPage, AnAddedProgramGetsTheFlagsTickedInAddToExceptions) {
  // The browser starts at the root of the current drive: the device's own.
  wchar_t current[MAX_PATH] = {};
  // The current directory belongs to the whole process, so it is remembered here and put back at
  // the end for the tests that follow.
  GetCurrentDirectoryW(MAX_PATH, current);
  ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\"));
  const std::wstring folder = L"\\orlo-exceptions";
  const std::wstring program = folder + L"\\tool.exe";
  CreateDirectoryW(folder.c_str(), nullptr);
  { std::ofstream(program.c_str(), std::ios::binary) << "MZ"; }
  const AddCase cases[] = {{{IDC_EXC_CLOSE}, 4}, {{IDC_EXC_CLOSE, IDC_EXC_HARD}, 0x14}};
  for (const AddCase& c : cases) {
    // Both cases add the same program, so the entry of the first must be gone before the second
    // begins.
    DeleteFileW(IgnoreFile().c_str());
    std::wstring outline;
    std::vector<bool> checks;
    EXPECT_FALSE(RunOnPage(
        [&](HWND page) {
          OnDialog(page, IDC_TASKS_EXCEPTIONS, kExceptionsTitle, [&](HWND dialog) {
            PressButton(dialog, IDC_EXCEPTIONS_ADD);
            HWND browser = WaitForDialog(L"Browse");
            ASSERT_NE(browser, nullptr);
            HWND list = dialogs_test::ListOf(browser);
            // Rows are looked up by the shell's display name for the path, which can differ from
            // the file name, for example when extensions are hidden.
            const int row = dialogs_test::RowOf(list, common::ShellDisplayName(folder));
            ASSERT_GE(row, 0) << dialogs_test::Join(dialogs_test::Rows(list));
            dialogs_test::TapRow(list, row);
            // The tap is handled by another thread. Looking for the file before the path shows the
            // folder could still search the rows of the root.
            ASSERT_TRUE(dialogs_test::WaitForText(GetDlgItem(browser, IDC_BROWSE_PATH), folder));
            const int file = dialogs_test::RowOf(list, common::ShellDisplayName(program));
            ASSERT_GE(file, 0) << dialogs_test::Join(dialogs_test::Rows(list));
            dialogs_test::TapRow(list, file);
            TapSoftKey(browser, IDOK);
            HWND flags = WaitForDialog(kFlagsTitle);
            ASSERT_NE(flags, nullptr);
            // BM_CLICK toggles, so the expected flags hold only if every box starts unticked. It
            // is sent, not posted, so each click is done before the next one.
            for (int box : c.boxes) SendMessageW(GetDlgItem(flags, box), BM_CLICK, 0, 0);
            PressButton(flags, IDOK);
            ASSERT_TRUE(WaitForDialogGone(kFlagsTitle));
            // This is the exceptions dialog again, still open beneath the browser and the flags
            // dialog, now with the new program in its tree.
            HWND tree = GetDlgItem(dialog, IDC_EXCEPTIONS_TREE);
            outline = Outline(tree);
            // With no root in the tree, at(0) throws where the index operator would be undefined.
            // Only the four children are collected here, not the root.
            for (HTREEITEM child : Children(tree, Roots(tree).at(0))) checks.push_back(ItemChecked(tree, child));
            TapSoftKey(dialog, IDOK);
          });
        },
        false));
    EXPECT_EQ(outline, program + L": Show in task panel, Show in popup menu, Close, Hard (WM_QUIT)");
    // Show in task panel and popup menu stay off, close is on in both cases, and hard only for
    // 0x14.
    EXPECT_EQ(checks, (std::vector<bool>{false, false, true, c.flags == 0x14}));
    EXPECT_EQ(Files::FileBytes(IgnoreFile()), CanonicalFile({{program, c.flags}})) << c.flags;
  }
  // The file goes first, since RemoveDirectoryW removes only an empty folder.
  DeleteFileW(program.c_str());
  RemoveDirectoryW(folder.c_str());
  SetCurrentDirectoryW(current);
}

// The parameter is the language's name, which selects the language file and also becomes the
// ending of the screenshot names.
class TaskManagerScreens : public TaskManagerPage, public ::testing::WithParamInterface<const char*> {};

// The titles of the page's dialogs in the language.
struct DialogTitles {
  const wchar_t* exceptions;
  const wchar_t* gestures;
};
// Only German has captions of its own here; any other name gets the English ones, so a further
// language needs its entry before its dialogs can be found.
DialogTitles TitlesIn(const std::string& language) {
  if (language == "german") return {L"Ausnahmen", L"Gestenbelegung"};
  return {kExceptionsTitle, kGesturesTitle};
}

TEST_P(TaskManagerScreens, ThePageAndItsDialogsFitTheScreen) {
  const std::string language = GetParam();
  // Loaded before the sheet opens, so the page and its dialogs come up in this language. Each char
  // is widened on its own, which is enough for plain ASCII names: "german" gives german.lang.txt.
  App().LoadLanguage(std::wstring(language.begin(), language.end()) + L".lang.txt");
  const DialogTitles titles = TitlesIn(language);
  WriteIgnoreFile(Utf16(kIgnoreText));
  std::vector<std::vector<int>> outside;
  std::vector<std::string> faults;
  // Puts the form's name before each fault, because the faults of all three forms are reported
  // together at the end.
  auto note = [&](const char* form, const std::vector<std::string>& found) {
    for (const std::string& fault : found) faults.push_back(std::string(form) + ": " + fault);
  };
  EXPECT_FALSE(RunOnPage(
      [&](HWND page) {
        outside.push_back(ControlsOutside(page));
        note("page", LayoutFaults(page, ShownPageArea(page)));
        // The sheet may be larger than the screen: the page's controls lie
        // on the screen all the same.
        for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
          EXPECT_TRUE(dialogs_test::LiesInside(child, GetAncestor(page, GA_ROOT))) << GetWindowLongW(child, GWL_ID);
        EXPECT_TRUE(ScreenshotOf("config-taskmanager-page-" + language, GetAncestor(page, GA_ROOT), Device()));
        PressButton(page, IDC_TASKS_EXCEPTIONS);
        HWND dialog = WaitForDialog(titles.exceptions);
        ASSERT_NE(dialog, nullptr);
        HWND tree = GetDlgItem(dialog, IDC_EXCEPTIONS_TREE);
        // An item is selected so that the screenshot shows the tree with a selection.
        SelectItem(tree, Roots(tree).at(0));
        outside.push_back(ControlsOutside(dialog));
        note("exceptions", LayoutFaults(dialog, ShownDialogArea(dialog)));
        EXPECT_TRUE(ScreenshotOf("config-exceptions-" + language, dialog, Device()));
        // Cancel on both dialogs, since this test only looks at them.
        TapSoftKey(dialog, IDCANCEL);
        ASSERT_TRUE(WaitForDialogGone(titles.exceptions));

        PressButton(page, IDC_TASKS_GESTURES);
        dialog = WaitForDialog(titles.gestures);
        ASSERT_NE(dialog, nullptr);
        outside.push_back(ControlsOutside(dialog));
        note("gesture map", LayoutFaults(dialog, ShownDialogArea(dialog)));
        EXPECT_TRUE(ScreenshotOf("config-gesture-map-" + language, dialog, Device()));
        TapSoftKey(dialog, IDCANCEL);
        ASSERT_TRUE(WaitForDialogGone(titles.gestures));
      },
      false));
  // Three empty lists, for the page, the exceptions and the gesture map. A form that was never
  // reached leaves the list too short and fails here as well.
  EXPECT_EQ(outside, (std::vector<std::vector<int>>(3)));
  EXPECT_TRUE(faults.empty()) << Describe(faults);
}

// Opens the flags dialog directly, without the sheet or a program to add.
TEST_P(TaskManagerScreens, TheFlagsDialogFitsTheScreen) {
  const std::string language = GetParam();
  App().LoadLanguage(std::wstring(language.begin(), language.end()) + L".lang.txt");
  const std::wstring title = App().Text(11);
  // Holds an impossible entry at first, so the final comparison with an empty list fails if the
  // script never reached the dialog.
  std::vector<int> outside{-1};
  // The script must be running before AskExceptionFlags is called, because that call returns only
  // once the dialog is closed, and closing it is the script's work.
  DialogScript script([&] {
    HWND dialog = WaitForDialog(title.c_str());
    ASSERT_NE(dialog, nullptr);
    outside = ControlsOutside(dialog);
    EXPECT_TRUE(ScreenshotOf("config-add-exception-" + language, dialog, Device()));
    PressButton(dialog, IDC_EXC_CANCEL);
  });
  // Cancel gives no value at all, which differs from flags of 0. The script fills in the list
  // before it presses Cancel, so the list is ready when this returns.
  EXPECT_EQ(common::AskExceptionFlags(nullptr), std::nullopt);
  EXPECT_EQ(outside, std::vector<int>{});
}

// Runs each of the two screen tests once per language. The names must match what TitlesIn compares
// and the language files are called.
INSTANTIATE_TEST_SUITE_P(Languages, TaskManagerScreens, ::testing::Values("english", "german"));

}  // namespace
