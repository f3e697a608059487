// Language files on real files in a program folder of the test's own: which
// entry fills which slot, replacing texts on a second load, the listing of
// languages, and the error for a file that cannot be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/settings/IniFile.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"

namespace {

using common::IniFile;
using common::LangTable;

// Each test writes small language files into a temp folder, loads them through a fresh LangTable
// and compares texts by number. The fixture makes that folder the program folder, which is where
// the bare file names given to LoadLanguage are looked up. Nothing empties the folder between
// tests, so a test must write the files it relies on and allow for others lying there.
struct Entry {
  const wchar_t* key;
  const wchar_t* value;
};

class LangFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW returns a path ending in a backslash, so the name is joined directly; its own
    // trailing backslash lets folder_ + name form a file path.
    folder_ = std::wstring(temp) + L"orlo-lang\\";
    // The result is ignored because the folder already exists from the second test on.
    CreateDirectoryW(folder_.c_str(), nullptr);
    common::SetProgramFolder(folder_);
  }

  // Writes a language file: common entries, then config entries.
  void Write(const std::wstring& name, std::vector<Entry> common, std::vector<Entry> config = {}) {
    auto root = common::MakeRoot();
    auto* c = root->AppendSection(L"common");
    for (const auto& e : common) c->AppendEntry(e.key, e.value);
    // With no config entries the section is left out altogether rather than written empty.
    if (!config.empty()) {
      auto* g = root->AppendSection(L"config");
      for (const auto& e : config) g->AppendEntry(e.key, e.value);
    }
    // A failed ASSERT here leaves only Write; the calling test runs on with the failure recorded.
    ASSERT_TRUE(IniFile::Save(*root, folder_ + name));
  }

  std::wstring folder_;
};

TEST_F(LangFiles, EntriesFillTheirSlots) {
  Write(L"test.lang.txt",
        {{L"lang", L"Testish"}, {L"5", L"common five"}, {L"007", L"seven"}, {L"0187", L"too high"},
         {L"200", L"far too high"}, {L"-1", L"negative"}, {L"186", L"last"}},
        {{L"5", L"config five"}, {L"9", L"only in config"}});
  LangTable table;
  table.LoadLanguage(L"test.lang.txt", common::kHighestTextNumber, true);
  // Slots run from 0 to 186, so the count is 187 however few entries the file has.
  EXPECT_EQ(table.count(), 187);
  struct Case {
    int number;
    const wchar_t* text;
  } cases[] = {{0, L"Testish"}, {5, L"config five"}, {7, L"seven"}, {9, L"only in config"},
               {186, L"last"},  {187, L""},          {-1, L""},     {3, L""}};
  for (const auto& c : cases) EXPECT_EQ(table.GetText(c.number), c.text) << c.number;
  EXPECT_EQ(table.fileName(), L"test.lang.txt");
}

TEST_F(LangFiles, WithoutConfigOnlyCommonCounts) {
  Write(L"test.lang.txt", {{L"5", L"common five"}}, {{L"5", L"config five"}, {L"9", L"nine"}});
  LangTable table;
  table.LoadLanguage(L"test.lang.txt", common::kHighestTextNumber, false);
  EXPECT_EQ(table.GetText(5), L"common five");
  EXPECT_EQ(table.GetText(9), L"");
}

TEST_F(LangFiles, ASecondLoadReplacesEveryText) {
  Write(L"one.lang.txt", {{L"1", L"first one"}, {L"2", L"first two"}});
  Write(L"two.lang.txt", {{L"2", L"second two"}});
  LangTable table;
  table.LoadLanguage(L"one.lang.txt");
  table.LoadLanguage(L"two.lang.txt");
  EXPECT_EQ(table.GetText(1), L"") << "a number the second file lacks is empty";
  EXPECT_EQ(table.GetText(2), L"second two");
}

TEST_F(LangFiles, AnEmptyTableHasNoTexts) {
  LangTable table;
  EXPECT_EQ(table.count(), 0);
  EXPECT_EQ(table.GetText(0), L"");
}

TEST_F(LangFiles, AMissingFileRaisesTheLoadError) {
  LangTable table;
  try {
    table.LoadLanguage(L"nowhere.lang.txt");
    FAIL() << "no error";
  } catch (const common::LoadError& error) {
    // The error text carries the full path, not just the name passed in.
    EXPECT_EQ(error.text(), L"Invalid file: " + folder_ + L"nowhere.lang.txt");
  }
}

TEST_F(LangFiles, OnlyFilesThatNameTheirLanguageAreListed) {
  Write(L"alpha.lang.txt", {{L"lang", L"Alpha"}, {L"1", L"a"}});
  Write(L"beta.lang.txt", {{L"1", L"no name"}});
  Write(L"gamma.txt", {{L"lang", L"Not a language file"}});
  auto languages = common::ListLanguages();
  // Looks up single names instead of comparing the whole list, since files of other tests may be
  // listed too.
  auto has = [&](const wchar_t* file) {
    return std::any_of(languages.begin(), languages.end(), [&](const auto& l) { return l.fileName == file; });
  };
  EXPECT_TRUE(has(L"alpha.lang.txt"));
  EXPECT_FALSE(has(L"beta.lang.txt"));
  EXPECT_FALSE(has(L"gamma.txt"));
  for (const auto& l : languages) {
    if (l.fileName == L"alpha.lang.txt") {
      EXPECT_EQ(l.displayName, L"Alpha");
    }
  }
  LangTable table;
  table.LoadLanguage(L"beta.lang.txt");  // still loads when named
  EXPECT_EQ(table.GetText(1), L"no name");
}

}  // namespace
