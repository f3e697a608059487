// orlocfg's Backlight page on a booted device: the profiles of the settings
// folder's backlight files, which of them the settings select (name and
// file both, letter case aside), what OK stores, and the settings a sheet
// that never showed the page leaves alone.
#include <gtest/gtest.h>

#include <optional>

#include "ConfigTesting.h"
#include "common/backlight/BacklightController.h"
#include "config/backlight/BacklightIds.h"

namespace {

using namespace config_test;

constexpr int kBacklight = 5;
const std::wstring kFolder = std::wstring(kProgramFolder) + L"settings\\backlight";

class BacklightPage : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    CreateDirectoryW(kFolder.c_str(), nullptr);
    first_ = std::make_unique<TextFile>(kFolder + L"\\cfgtest-a.txt",
                                        L"[One]\r\nmax=10\r\n[Two]\r\nmax=20\r\n");
    second_ = std::make_unique<TextFile>(kFolder + L"\\cfgtest-b.txt", L"[Two]\r\nmax=30\r\n");
    ASSERT_TRUE(first_->ok() && second_->ok());
  }

  // The entry the page shows for the profile of that file, in the order
  // the folder lists them.
  static int EntryOf(const std::wstring& file, const std::wstring& name) {
    const auto profiles = common::EnumerateProfiles(common::GetController(), kFolder);
    for (size_t i = 0; i < profiles.size(); ++i)
      if (profiles[i].file == file && profiles[i].name == name) return static_cast<int>(i);
    return -1;
  }

  struct Shown {
    std::vector<std::wstring> entries;
    int selected = -2;
    std::wstring label;
  };
  // Shows the page, chooses the entry (when not -1) and ends the sheet.
  Shown ShowAndEnd(int choose, bool confirm) {
    Shown shown;
    RunSheetSaving([&] {
      HWND sheet = WaitForSheet();
      ASSERT_NE(sheet, nullptr);
      HWND page = ShowPage(sheet, kBacklight);
      shown.entries = ComboEntries(page, IDC_BACKLIGHT_PROFILE);
      shown.selected = ComboSelection(page, IDC_BACKLIGHT_PROFILE);
      shown.label = TextOf(page, IDC_BACKLIGHT_MODE_LABEL);
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_BACKLIGHT_AUTODETECT)));
      if (choose >= 0) ChooseComboEntry(page, IDC_BACKLIGHT_PROFILE, choose);
      if (confirm)
        ConfirmSheet(sheet);
      else
        CancelSheet(sheet);
    });
    return shown;
  }

 private:
  std::unique_ptr<TextFile> first_, second_;
};

TEST_F(BacklightPage, EveryProfileOfEveryFileIsListedInSectionOrder) {
  const int one = EntryOf(L"cfgtest-a.txt", L"One");
  const int two = EntryOf(L"cfgtest-a.txt", L"Two");
  const int other = EntryOf(L"cfgtest-b.txt", L"Two");
  ASSERT_GE(one, 0);
  EXPECT_EQ(two, one + 1);
  ASSERT_GE(other, 0);
  const Shown shown = ShowAndEnd(-1, false);
  EXPECT_EQ(shown.label, L"Mode");
  ASSERT_GT(shown.entries.size(), static_cast<size_t>(std::max(two, other)));
  EXPECT_EQ(shown.entries[static_cast<size_t>(one)], L"One");
  EXPECT_EQ(shown.entries[static_cast<size_t>(two)], L"Two");
  EXPECT_EQ(shown.entries[static_cast<size_t>(other)], L"Two");
}

struct SelectionCase {
  const wchar_t* file;     // backlightFile, null for none
  const wchar_t* profile;  // backlightProfile, null for none
  const wchar_t* entryFile;  // the entry selected: its file and name, null for none
  const wchar_t* entryName;
};

class Selection : public BacklightPage, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(Selection, TheEntryOfBothTheNameAndTheFileIsSelectedAndOkKeepsWhatNoneSelects) {
  const SelectionCase c = GetParam();
  SaveSettings([&](common::Settings& s) {
    if (c.file) s.backlightFile = c.file;
    if (c.profile) s.backlightProfile = c.profile;
  });
  const int expected = c.entryFile ? EntryOf(c.entryFile, c.entryName) : -1;
  if (c.entryFile) ASSERT_GE(expected, 0);
  const Shown shown = ShowAndEnd(-1, true);
  EXPECT_EQ(shown.selected, expected);
  auto saved = ReadSettingsFile();
  EXPECT_EQ(saved->backlightFile, c.entryFile ? std::optional<std::wstring>(c.entryFile)
                                              : (c.file ? std::optional<std::wstring>(c.file) : std::nullopt));
  EXPECT_EQ(saved->backlightProfile, c.entryName ? std::optional<std::wstring>(c.entryName)
                                                 : (c.profile ? std::optional<std::wstring>(c.profile) : std::nullopt));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Selection,
    ::testing::Values(
        // The second section, the name in other letter case and the file in capitals.
        SelectionCase{L"CFGTEST-A.TXT", L"two", L"cfgtest-a.txt", L"Two"},
        // The same name in two files: the file decides.
        SelectionCase{L"cfgtest-b.txt", L"Two", L"cfgtest-b.txt", L"Two"},
        SelectionCase{L"cfgtest-a.txt", L"Two", L"cfgtest-a.txt", L"Two"},
        SelectionCase{L"cfgtest-b.txt", L"One", nullptr, nullptr},
        SelectionCase{nullptr, L"Two", nullptr, nullptr},
        SelectionCase{L"cfgtest-a.txt", nullptr, nullptr, nullptr},
        SelectionCase{L"gone.txt", L"Two", nullptr, nullptr}));

TEST_F(BacklightPage, AChosenEntryStoresItsFileAndNameAndTheAutomaticFlagPassesThrough) {
  SaveSettings([](common::Settings& s) { s.backlightAuto = false; });
  const int other = EntryOf(L"cfgtest-b.txt", L"Two");
  ASSERT_GE(other, 0);
  ShowAndEnd(other, true);
  auto saved = ReadSettingsFile();
  EXPECT_EQ(saved->backlightFile, std::optional<std::wstring>(L"cfgtest-b.txt"));
  EXPECT_EQ(saved->backlightProfile, std::optional<std::wstring>(L"Two"));
  EXPECT_FALSE(saved->backlightAuto);
}

TEST_F(BacklightPage, OkWithoutShowingThePageKeepsTheLoadedChoice) {
  SaveSettings([](common::Settings& s) {
    s.backlightFile = L"gone.txt";
    s.backlightProfile = L"Nowhere";
    s.backlightAuto = false;
  });
  EXPECT_TRUE(RunSheetSaving([] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    ConfirmSheet(sheet);
  }));
  auto saved = ReadSettingsFile();
  EXPECT_EQ(saved->backlightFile, std::optional<std::wstring>(L"gone.txt"));
  EXPECT_EQ(saved->backlightProfile, std::optional<std::wstring>(L"Nowhere"));
  EXPECT_FALSE(saved->backlightAuto);
}

}  // namespace
