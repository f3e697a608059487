// orlocfg's General page on a booted device: its labels from the language
// (a "config" text over the "common" one), the language, colour scheme and
// close method choices and what OK saves of them, the autorun shortcut in
// the Startup folder made and removed only on OK, and the About box.
#include <gtest/gtest.h>

#include "ConfigTesting.h"
#include "common/settings/ProgramFolder.h"
#include "config/general/Autorun.h"
#include "config/general/GeneralIds.h"
#include "platform/Shortcut.h"
#include "platform/SpecialFolders.h"

namespace {

using namespace config_test;

// Pages are picked by position, counted from 0, so this number must follow the sheet's page order.
constexpr int kGeneral = 0;

// The shortcut lies in the device's Startup folder, not in the settings file, so the fixture
// removes it itself on both sides of a test. A test that fails halfway then leaves nothing behind
// for the next one.
class GeneralPage : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    // A shortcut left from an earlier run would make the check box open ticked and spoil the tests
    // that expect it clear.
    DeleteAutorun();
  }
  void TearDown() override {
    DeleteAutorun();
    ConfigTest::TearDown();
  }

  // Asks for the file's attributes without opening it. Any failure of the query counts as "no
  // shortcut".
  static bool ShortcutExists() { return GetFileAttributesW(config::AutorunShortcutPath().c_str()) != INVALID_FILE_ATTRIBUTES; }
  // The result is ignored on purpose: in tests that make no shortcut there is nothing to delete,
  // and that is no error.
  static void DeleteAutorun() { DeleteFileW(config::AutorunShortcutPath().c_str()); }
  // The target is notepad and not orlo.exe, so a test can tell a shortcut the page has written
  // from the one put here beforehand.
  static void MakeAutorun() {
    ASSERT_TRUE(platform::CreateShortcut(platform::SpecialFolderPath(platform::kFolderStartup, true),
                                         config::kAutorunShortcutName, L"C:\\Windows\\notepad.exe"));
    ASSERT_TRUE(ShortcutExists());
  }
};

TEST_F(GeneralPage, LabelsAndChoicesComeFromTheLanguageAndTheSettings) {
  SaveSettings([](common::Settings& s) {
    s.SetLanguage(L"ENGLISH.LANG.TXT");
    s.SetCloseButton(2);
  });
  // The script fills these and the checks come after the sheet has ended. A failed ASSERT leaves
  // the script but not the test, so the starting values are ones the later checks refuse: empty
  // lists, -1, and a ticked autorun.
  std::vector<std::wstring> labels, languages, closeMethods;
  int language = -1, close = -1;
  bool autorun = true;
  RunSheetSaving([&] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    HWND page = ShowPage(sheet, kGeneral);
    for (int id : {IDC_GENERAL_LANGUAGE_LABEL, IDC_GENERAL_SCHEME_LABEL, IDC_GENERAL_CLOSE_LABEL,
                   IDC_GENERAL_CUSTOMIZE, IDC_GENERAL_ABOUT, IDC_GENERAL_AUTORUN})
      labels.push_back(TextOf(page, id));
    languages = ComboEntries(page, IDC_GENERAL_LANGUAGE);
    language = ComboSelection(page, IDC_GENERAL_LANGUAGE);
    closeMethods = ComboEntries(page, IDC_GENERAL_CLOSE);
    close = ComboSelection(page, IDC_GENERAL_CLOSE);
    autorun = IsChecked(page, IDC_GENERAL_AUTORUN);
    CancelSheet(sheet);
  });
  EXPECT_EQ(labels, (std::vector<std::wstring>{L"Language", L"Color scheme", L"Close button", L"Customize", L"About",
                                               L"Start automatically"}));
  // Both ASSERTs guard the indexing below: a selection of -1 cast to size_t would point far
  // outside the list.
  ASSERT_EQ(languages.size(), 2u);
  ASSERT_GE(language, 0) << "the setting's file in other letter case is found";
  EXPECT_EQ(languages[static_cast<size_t>(language)], L"English");
  EXPECT_EQ(closeMethods, (std::vector<std::wstring>{L"None", L"Hold to close", L"Tap to close"}));
  EXPECT_EQ(close, 2);
  EXPECT_FALSE(autorun);
}

TEST_F(GeneralPage, ATextOfTheConfigSectionReplacesTheCommonOneAndAMissingTextLeavesTheLabelEmpty) {
  // Number 46 stands in both sections with different texts, so the label tells which section won.
  // The scheme label has no text in this file and must come out empty, not with some built-in
  // wording.
  TextFile language(std::wstring(kProgramFolder) + L"cfgtest.lang.txt",
                    L"[common]\r\nlang=Test\r\n46=Common language\r\n[config]\r\n46=Config language\r\n");
  ASSERT_TRUE(language.ok());
  UseLanguage(L"cfgtest.lang.txt");
  std::wstring label, missing;
  RunSheetSaving([&] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    HWND page = ShowPage(sheet, kGeneral);
    label = TextOf(page, IDC_GENERAL_LANGUAGE_LABEL);
    missing = TextOf(page, IDC_GENERAL_SCHEME_LABEL);
    CancelSheet(sheet);
  });
  EXPECT_EQ(label, L"Config language");
  EXPECT_EQ(missing, L"");
}

TEST_F(GeneralPage, TheChoicesReachTheSavedFileOnOk) {
  // The scheme's name differs from its file name, so the test can tell what is shown from what is
  // stored: the list has to offer "Test scheme" and the saved theme has to be "cfgtest.csm".
  TextFile scheme(std::wstring(kProgramFolder) + L"settings\\cfgtest.csm", L"[Common]\r\nName=Test scheme\r\n");
  ASSERT_TRUE(scheme.ok());
  // Starts from 1 so that choosing entry 0 further down is a real change.
  SaveSettings([](common::Settings& s) { s.SetCloseButton(1); });
  std::vector<std::wstring> schemes;
  EXPECT_TRUE(RunSheetSaving([&] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    HWND page = ShowPage(sheet, kGeneral);
    schemes = ComboEntries(page, IDC_GENERAL_SCHEME);
    const auto languages = ComboEntries(page, IDC_GENERAL_LANGUAGE);
    // Entries are looked up by their text, so the test does not depend on the order of the list.
    for (size_t i = 0; i < languages.size(); ++i)
      if (languages[i] == L"Deutsch") ChooseComboEntry(page, IDC_GENERAL_LANGUAGE, static_cast<int>(i));
    for (size_t i = 0; i < schemes.size(); ++i)
      if (schemes[i] == L"Test scheme") ChooseComboEntry(page, IDC_GENERAL_SCHEME, static_cast<int>(i));
    ChooseComboEntry(page, IDC_GENERAL_CLOSE, 0);
    ConfirmSheet(sheet);
  }));
  EXPECT_NE(std::find(schemes.begin(), schemes.end(), L"Test scheme"), schemes.end()) << "the scheme's own name";
  auto saved = ReadSettingsFile();
  // The language too is stored by its file name, while the list shows the name "Deutsch".
  EXPECT_EQ(saved->GetLanguage(), L"german.lang.txt");
  EXPECT_EQ(saved->barOptions->Theme, L"cfgtest.csm");
  EXPECT_EQ(saved->GetCloseButton(), 0);
}

// The script reads the selection but changes nothing, so OK alone replaces the unknown "gone.csm"
// by the file of the entry the page fell back to.
TEST_F(GeneralPage, AThemeThatIsNoSchemeFileSelectsTheFirstScheme) {
  SaveSettings([](common::Settings& s) { s.barOptions->Theme = L"gone.csm"; });
  int selected = -1;
  EXPECT_TRUE(RunSheetSaving([&] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    selected = ComboSelection(ShowPage(sheet, kGeneral), IDC_GENERAL_SCHEME);
    ConfirmSheet(sheet);
  }));
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(ReadSettingsFile()->barOptions->Theme, L"default.csm");
}

// The rule behind the rows: after OK the shortcut exists exactly when the box is checked, and
// after Cancel it is as it was before.
struct AutorunCase {
  bool before;    // the shortcut exists when the sheet opens
  bool checked;   // the check box when the sheet ends
  bool confirm;   // OK, else Cancel
  bool after;     // the shortcut exists afterwards
};

class Autorun : public GeneralPage, public ::testing::WithParamInterface<AutorunCase> {};

TEST_P(Autorun, TheShortcutFollowsTheCheckBoxOnlyOnOk) {
  const AutorunCase c = GetParam();
  if (c.before) MakeAutorun();
  // Starts as the opposite of what is expected, so the comparison fails if the script never got to
  // read the box.
  bool shown = !c.before;
  RunSheetSaving([&] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    HWND page = ShowPage(sheet, kGeneral);
    shown = IsChecked(page, IDC_GENERAL_AUTORUN);
    SetChecked(page, IDC_GENERAL_AUTORUN, c.checked);
    if (c.confirm)
      ConfirmSheet(sheet);
    else
      CancelSheet(sheet);
  });
  EXPECT_EQ(shown, c.before);
  EXPECT_EQ(ShortcutExists(), c.after);
  // The target is compared just where OK wrote the shortcut. In the row with all four values true
  // it pointed to notepad before, so this also shows that OK rewrites an existing shortcut. After
  // Cancel the old target is still there.
  if (c.after && c.checked && c.confirm)
    EXPECT_EQ(platform::ShortcutTarget(config::AutorunShortcutPath()),
              std::wstring(kProgramFolder) + L"orlo.exe");
}

// The first three rows end with OK: made, removed, kept. The last two make the opposite change and
// end with Cancel, so the state before must survive.
INSTANTIATE_TEST_SUITE_P(Cases, Autorun,
                         ::testing::Values(AutorunCase{false, true, true, true}, AutorunCase{true, false, true, false},
                                           AutorunCase{true, true, true, true}, AutorunCase{false, true, false, false},
                                           AutorunCase{true, false, false, true}));

TEST_F(GeneralPage, TheAboutBoxShowsTheBuildAndTheAddressAndClosesWithOk) {
  std::wstring version, address, ok, cancel;
  bool gone = false;
  // False is expected although the About box is closed with OK: the result tells how the sheet
  // ended, and that is by Cancel.
  EXPECT_FALSE(RunSheetSaving([&] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    dialogs_test::PressButton(ShowPage(sheet, kGeneral), IDC_GENERAL_ABOUT);
    HWND about = dialogs_test::WaitForDialog(L"About");
    ASSERT_NE(about, nullptr);
    version = TextOf(about, IDC_ABOUT_VERSION);
    address = TextOf(about, IDC_ABOUT_ADDRESS);
    ok = dialogs_test::SoftKeyText(about, IDOK);
    cancel = dialogs_test::SoftKeyText(about, IDCANCEL);
    EXPECT_TRUE(dialogs_test::LiesInside(GetDlgItem(about, IDC_ABOUT_DESCRIPTION), about));
    dialogs_test::TapSoftKey(about, IDOK);
    // The outcome is kept and checked later, so the script still goes on to cancel the sheet if
    // the box fails to close.
    gone = dialogs_test::WaitForDialogGone(L"About");
    CancelSheet(sheet);
  }));
  EXPECT_EQ(version, L"ZovoDad 4.0.11 (build 757)");
  EXPECT_EQ(address, L"http://www.zovodad.example");
  EXPECT_EQ(ok, L"OK");
  EXPECT_EQ(cancel, L"Cancel");
  EXPECT_TRUE(gone);
}

}  // namespace
