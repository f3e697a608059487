// The exception list and its file ignore.txt: the stored format both ways,
// the substring rule, the flags a program gets, and files that are broken
// in every way a user or a crash could leave them.
#include <gtest/gtest.h>

#include "TaskTesting.h"
#include "bar/tasks/ExceptionList.h"
#include "common/settings/AtomicFile.h"
#include "settings/TestFiles.h"

namespace {

using orlo::EXC_CLOSE;
using orlo::EXC_HARD;
using orlo::EXC_SHOW_IN_PANEL;
using orlo::EXC_SHOW_IN_POPUP;
using orlo::Exception;
using orlo::ExceptionList;
using settings_test::ReadBytes;
using settings_test::Utf16File;
using settings_test::WriteBytes;

// Each test begins in a fresh program folder. Some tests use a list of their own through Load and
// Save, others go through GetExceptionList, FindException and TaskFlags, which share one list that
// lives on between calls. That shared list is what makes the drops in these tests necessary.
class ExceptionFile : public ::testing::Test {
 protected:
  void SetUp() override { tasks_test::UseFreshProgramFolder(); }
  // A fatal assertion leaves the test body early, but TearDown still runs, so neither an armed
  // write failure nor a loaded list reaches the next test.
  void TearDown() override {
    common::testing::FailAtomicWriteAt(common::testing::AtomicWriteStep::None);
    orlo::DropExceptionList();
  }
  static std::wstring Path() { return tasks_test::IgnoreFilePath(); }
};

// The expected text is compared as raw bytes, so the section header, the quotes, the line ends and
// the UTF-16 encoding are all part of the contract.
TEST_F(ExceptionFile, IsWrittenInTheStoredFormat) {
  ExceptionList list;
  ASSERT_TRUE(list.Add({L"C:\\Program Files\\Samples\\notes.exe", EXC_SHOW_IN_PANEL | EXC_CLOSE}));
  ASSERT_TRUE(list.Add({L"tmail", 0}));
  // 0x80000017 is 2147483671 unsigned. Read as a signed 32-bit number it is 2147483671 -
  // 4294967296 = -2147483625, the text expected below.
  ASSERT_TRUE(list.Add({L"cprog.exe", 0x80000017u}));
  ASSERT_TRUE(list.Save(Path()));
  EXPECT_EQ(ReadBytes(Path()), Utf16File(L"[ignore]\r\n"
                                         L"app=\"C:\\Program Files\\Samples\\notes.exe\",\"5\"\r\n"
                                         L"app=\"tmail\",\"0\"\r\n"
                                         L"app=\"cprog.exe\",\"-2147483625\"\r\n"))
      << "flags with the top bit set are written as negative decimals";
}

// A name with letters outside ASCII and a flag value with only the top bit set are the items most
// likely to be lost on the way through the file.
TEST_F(ExceptionFile, RoundTripKeepsOrderNamesAndFlags) {
  ExceptionList written;
  const Exception items[] = {{L"C:\\Windows\\tmail.exe", EXC_SHOW_IN_POPUP},
                             {L"notes", EXC_CLOSE | EXC_HARD},
                             {L"C:\\Program Files\\Übersicht\\Ü.exe", 0},
                             {L"top", 0x80000000u}};
  for (const auto& e : items) ASSERT_TRUE(written.Add(e));
  ASSERT_TRUE(written.Save(Path()));
  ExceptionList read;
  read.Load(Path());
  // The sizes must agree before the loop, which indexes items by positions of the list that was
  // read.
  ASSERT_EQ(read.size(), std::size(items));
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].name, items[i].name) << i;
    EXPECT_EQ(read[i].flags, items[i].flags) << i;
  }
  // Comparing entries alone would miss a difference in the text that Load overlooks, so the list
  // is saved a second time and the two files are compared.
  ASSERT_TRUE(read.Save(Path() + L".again"));
  EXPECT_EQ(ReadBytes(Path() + L".again"), ReadBytes(Path())) << "reading and writing again changes no byte";
}

TEST_F(ExceptionFile, ReadsAppLinesOnlyWithTheirQuotedFields) {
  // Nine lines carry a name, and three of them drop out: the one under another section, the one
  // with the key App and the one with the key program. The section header is matched in any case,
  // the key is not.
  ASSERT_TRUE(WriteBytes(Path(), Utf16File(L"[other]\r\napp=\"elsewhere\",\"7\"\r\n"
                                           L"[Ignore]\r\n"
                                           L"app=\"first\",\"3\"\r\n"
                                           L"App=\"wrong case key\",\"1\"\r\n"
                                           L"program=\"other key\",\"1\"\r\n"
                                           L"app=  \"spaced\" , \"2\"  trailing\r\n"
                                           L"app=\"no flags\"\r\n"
                                           L"app=\"flags not a number\",\"x\"\r\n"
                                           L"app=\"flags with text\",\"4abc\"\r\n"
                                           L"app=\"open flags\",\"6\r\n")));
  ExceptionList list;
  list.Load(Path());
  // Flags that can't be read become 0 and the entry stays. "4abc" gives 4 because the leading
  // digits count, "x" gives 0, and the 6 without a closing quote also gives 0.
  struct Expected {
    const wchar_t* name;
    uint32_t flags;
  } expected[] = {{L"first", 3},         {L"spaced", 2},           {L"no flags", 0},
                  {L"flags not a number", 0}, {L"flags with text", 4}, {L"open flags", 0}};
  ASSERT_EQ(list.size(), std::size(expected));
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].name, expected[i].name) << i;
    EXPECT_EQ(list[i].flags, expected[i].flags) << list[i].name;
  }
}

// Only the name is shortened. The flags after the 300 letters are still found, so the cut must not
// stop the reading of the rest of the line.
TEST_F(ExceptionFile, LongNamesAreCutWhenRead) {
  std::wstring longName(300, L'a');
  ASSERT_TRUE(WriteBytes(Path(), Utf16File(L"[ignore]\r\napp=\"" + longName + L"\",\"1\"\r\n")));
  ExceptionList list;
  list.Load(Path());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, std::wstring(orlo::kExceptionNameUnits, L'a'));
  EXPECT_EQ(list[0].flags, 1u);
}

// Whatever a broken file holds, it loads without a crash and matches no
// program: every program then is shown everywhere and may be closed.
TEST_F(ExceptionFile, BrokenFilesMeanNoExceptions) {
  struct Case {
    const char* what;
    // A std::string can carry zero bytes, but a plain literal would end at the first one. The
    // random bytes therefore state their length of 16.
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"only the byte-order mark", "\xFF\xFE"},
      {"no section", Utf16File(L"app=\"notes\",\"0\"\r\n")},
      {"another section", Utf16File(L"[ignored]\r\napp=\"notes\",\"0\"\r\n")},
      {"unclosed header", Utf16File(L"[ignore\r\napp=\"notes\",\"0\"\r\n")},
      // Eight-bit text that is no UTF-8 (a UTF-8 file is read as such).
      {"eight-bit text", std::string("[ignore]\r\napp=\"notes\xE9\",\"0\"\r\n")},
      {"odd length", Utf16File(L"[ignore]\r\napp=\"notes") + "\x01"},
      {"lines without quotes", Utf16File(L"[ignore]\r\napp=notes,0\r\napp=\r\napp=,,\r\n")},
      {"empty names", Utf16File(L"[ignore]\r\napp=\"\",\"0\"\r\napp=\"\"\r\napp=\"\r\n")},
      {"random bytes", std::string("\x00\xff\x5b\x00\x22\x00\x0a\x00\x3d\x00\xd8\x00\xdc\x00\x22\x00", 16)},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteBytes(Path(), c.bytes)) << c.what;
    // Without the drop, the lookups would go on answering from the list of the case before and
    // never see this file.
    orlo::DropExceptionList();
    EXPECT_EQ(orlo::FindException(L"C:\\Program Files\\Samples\\notes.exe"), nullptr) << c.what;
    // No match gives kNoExceptionFlags, which is not the same as an entry with flags 0: that one
    // hides the program.
    EXPECT_EQ(orlo::TaskFlags(L"C:\\Program Files\\Samples\\notes.exe"), orlo::kNoExceptionFlags) << c.what;
  }
}

// An exception list saved as UTF-8 by a text editor is read.
TEST_F(ExceptionFile, AFileSavedAsUtf8IsRead) {
  // The same line is tried without and with the UTF-8 byte-order mark, since editors differ in
  // whether they write one.
  for (const std::string& bytes : {std::string("[ignore]\r\napp=\"notes\",\"0\"\r\n"),
                                   std::string("\xEF\xBB\xBF[ignore]\r\napp=\"notes\",\"0\"\r\n")}) {
    ASSERT_TRUE(WriteBytes(Path(), bytes));
    orlo::DropExceptionList();
    EXPECT_NE(orlo::FindException(L"C:\\Program Files\\Samples\\notes.exe"), nullptr) << settings_test::Printable(bytes);
  }
}

TEST_F(ExceptionFile, MissingOrLockedFileMeansNoExceptions) {
  EXPECT_TRUE(orlo::GetExceptionList().empty()) << "no ignore.txt at all";

  tasks_test::WriteIgnoreFile({L"\"notes\",\"0\""});
  // A share mode of 0 makes every other attempt to open the file fail for as long as this handle
  // is open.
  platform::UniqueFile lock(CreateFileW(Path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(lock);
  EXPECT_TRUE(orlo::GetExceptionList().empty()) << "a file another program holds open";
  // The lock has to go before the list is asked for again, and the drop makes that call read the
  // file instead of keeping the result of the locked attempt.
  lock.reset();
  orlo::DropExceptionList();
  EXPECT_EQ(orlo::GetExceptionList().size(), 1u);
}

TEST_F(ExceptionFile, ProgramsListIsReadOnceAndAgainAfterADrop) {
  tasks_test::WriteIgnoreFile({L"\"notes\",\"2\""});
  EXPECT_EQ(orlo::TaskFlags(L"C:\\notes.exe"), EXC_SHOW_IN_POPUP);
  // The bytes are written directly to change the file behind the loaded list. The flags must stay
  // 2 until the drop and become 4 after it.
  ASSERT_TRUE(WriteBytes(Path(), Utf16File(L"[ignore]\r\napp=\"notes\",\"4\"\r\n")));
  EXPECT_EQ(orlo::TaskFlags(L"C:\\notes.exe"), EXC_SHOW_IN_POPUP) << "the file is read on first use only";
  orlo::DropExceptionList();
  EXPECT_EQ(orlo::TaskFlags(L"C:\\notes.exe"), EXC_CLOSE) << "a drop (settings reload) reads it again";
}

TEST_F(ExceptionFile, AFailedSaveKeepsTheChangeInMemoryAndTheOldFile) {
  tasks_test::WriteIgnoreFile({L"\"notes\",\"2\""});
  std::string before = ReadBytes(Path());
  // GetExceptionList hands out the shared list itself, so this addition is what FindException and
  // SaveExceptionList see afterwards.
  ASSERT_TRUE(orlo::GetExceptionList().Add({L"tmail", 0}));
  // The failure strikes after part of the data is written, the moment at which writing straight
  // over ignore.txt would have damaged it.
  common::testing::FailAtomicWriteAt(common::testing::AtomicWriteStep::AfterPartialWrite);
  EXPECT_FALSE(orlo::SaveExceptionList());
  common::testing::FailAtomicWriteAt(common::testing::AtomicWriteStep::None);
  EXPECT_EQ(ReadBytes(Path()), before) << "the old file stays whole";
  EXPECT_NE(orlo::FindException(L"C:\\Windows\\tmail.exe"), nullptr) << "the list in memory keeps the change";
  EXPECT_TRUE(orlo::SaveExceptionList());
  // Dropping the list in memory proves that both entries, the old one and the added one, now come
  // from the file.
  orlo::DropExceptionList();
  EXPECT_EQ(orlo::GetExceptionList().size(), 2u);
}

TEST(ExceptionMatch, NameIsACaseSensitiveFragmentOfThePath) {
  ExceptionList list;
  ASSERT_TRUE(list.Add({L"tmail", EXC_SHOW_IN_POPUP}));
  ASSERT_TRUE(list.Add({L"C:\\Program Files\\Samples\\", EXC_CLOSE}));
  ASSERT_TRUE(list.Add({L"notes.exe", EXC_HARD}));
  struct Case {
    const wchar_t* path;
    int index;
  } cases[] = {
      {L"C:\\Windows\\tmail.exe", 0},
      {L"C:\\Windows\\TMAIL.EXE", -1},
      {L"C:\\Windows\\Tmail.exe", -1},
      {L"C:\\tmailer\\x.exe", 0},
      {L"C:\\Program Files\\Samples\\notes.exe", 1},  // the first in list order wins
      {L"C:\\Other\\notes.exe", 2},
      {L"c:\\program files\\samples\\tasks.exe", -1},
      {L"", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(list.FindIndex(c.path), c.index) << c.path;
    const Exception* e = list.Find(c.path);
    // Subtracting the address of the first entry turns the pointer from Find into an index, so
    // both lookups are held to the same answer.
    EXPECT_EQ(e ? e - &list[0] : -1, c.index) << c.path;
  }
}

TEST(ExceptionMatch, EmptyAndQuotedNamesAreRefused) {
  ExceptionList list;
  EXPECT_FALSE(list.Add({L"", EXC_CLOSE})) << "an empty name would match every program";
  EXPECT_FALSE(list.Add({L"a\"b", EXC_CLOSE})) << "a quote would break the stored line";
  EXPECT_TRUE(list.empty());
  // The list is empty here, so index 3 is out of range.
  list.RemoveAt(3);
  EXPECT_TRUE(list.empty()) << "removing beyond the end does nothing";
}

TEST_F(ExceptionFile, FlagsOfAProgram) {
  // 23 is 1 + 2 + 4 + 16: panel, popup, close and hard together. The popup entry is the second
  // line, hence index 1 in the last check.
  tasks_test::WriteIgnoreFile({L"\"hidden\",\"0\"", L"\"popup\",\"2\"", L"\"hard\",\"23\""});
  EXPECT_EQ(orlo::TaskFlags(L"C:\\hidden.exe"), 0u) << "flags 0: shown nowhere, never closed";
  EXPECT_EQ(orlo::TaskFlags(L"C:\\popup.exe"), EXC_SHOW_IN_POPUP);
  EXPECT_EQ(orlo::TaskFlags(L"C:\\hard.exe"), EXC_SHOW_IN_PANEL | EXC_SHOW_IN_POPUP | EXC_CLOSE | EXC_HARD);
  EXPECT_EQ(orlo::TaskFlags(L"C:\\plain.exe"), EXC_SHOW_IN_PANEL | EXC_SHOW_IN_POPUP | EXC_CLOSE)
      << "without an exception: shown everywhere, closable, not hard";
  EXPECT_EQ(orlo::FindExceptionIndex(L"C:\\popup.exe"), 1);
}

}  // namespace
