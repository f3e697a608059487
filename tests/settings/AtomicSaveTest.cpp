// Saving the settings over an existing file: a save that fails at any step
// of the atomic write (made to fail through the write's test seam) returns
// false, leaves the previous file byte for byte and leaves nothing else in
// the folder; a save that does not fail writes the new bytes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/settings/AtomicFile.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "settings/TestFiles.h"

namespace {

using common::Settings;
using common::testing::AtomicWriteStep;
using common::testing::FailAtomicWriteAt;
using settings_test::Printable;
using settings_test::ReadBytes;
using settings_test::Utf16File;
using settings_test::WriteBytes;

// The names in a folder (without "." and "..").
std::set<std::wstring> FolderEntries(const std::wstring& folder) {
  std::set<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring name = data.cFileName;
    if (name != L"." && name != L"..") names.insert(name);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

std::string Describe(const std::set<std::wstring>& names) {
  std::string out;
  for (const auto& name : names) out += "<" + std::string(name.begin(), name.end()) + ">";
  return out;
}

// A previous settings file, longer than what the save writes, so that a
// save that wrote part of its bytes into the old file would show.
const std::wstring kPrevious =
    L"[general]\r\nLanguage=previous.lang.txt\r\nTheme=old.csm\r\nMenuFont=Tahoma\r\n"
    L"[TaskManager]\r\nButton=0,2,3,Start,winlogo24.png,,\r\nButton=0,3,9,Hold,hold.png,,\\Windows\\c.exe\r\n"
    L"[Battery]\r\nOptions=7\r\nBounds=0,0,240,2\r\n[Memory]\r\nOptions=-1\r\n";

class AtomicSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = settings_test::MakeTempFolder();
    path = folder + L"zovodad.ini";
    settings = std::make_unique<Settings>();
    settings->SetLanguage(L"new.lang.txt");
    settings->barOptions->Theme = L"new.csm";
    auto tree = settings->BuildTree();
    fresh = common::IniFile::Serialize(*tree);
  }
  void TearDown() override { FailAtomicWriteAt(AtomicWriteStep::None); }

  std::wstring folder, path;
  std::unique_ptr<Settings> settings;
  std::string fresh;  // the bytes a save writes
};

TEST_F(AtomicSaveTest, WithoutAFailureTheNewBytesReplaceThePreviousFile) {
  ASSERT_TRUE(WriteBytes(path, Utf16File(kPrevious)));
  ASSERT_TRUE(settings->SaveSettings(path));
  EXPECT_EQ(ReadBytes(path), fresh) << Printable(ReadBytes(path));
  EXPECT_EQ(Describe(FolderEntries(folder)), "<zovodad.ini>");
}

struct FailureCase {
  const char* what;
  AtomicWriteStep step;
};

TEST_F(AtomicSaveTest, AFailedSaveLeavesThePreviousFileAndNoTemporaryFile) {
  const FailureCase cases[] = {
      {"before the temporary file is made", AtomicWriteStep::BeforeCreate},
      {"after part of the bytes is written", AtomicWriteStep::AfterPartialWrite},
      {"written and flushed, before the replace", AtomicWriteStep::BeforeReplace},
      {"in the replace", AtomicWriteStep::Replace},
  };
  const std::string previous = Utf16File(kPrevious);
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteBytes(path, previous));
    FailAtomicWriteAt(c.step);
    EXPECT_FALSE(settings->SaveSettings(path));
    EXPECT_EQ(ReadBytes(path), previous) << Printable(ReadBytes(path));
    EXPECT_EQ(Describe(FolderEntries(folder)), "<zovodad.ini>");

    // Without a previous file, a failed save leaves no file at all.
    ASSERT_TRUE(DeleteFileW(path.c_str()));
    EXPECT_FALSE(settings->SaveSettings(path));
    EXPECT_EQ(Describe(FolderEntries(folder)), "");

    // Once the failure is lifted, the same object saves normally.
    FailAtomicWriteAt(AtomicWriteStep::None);
    ASSERT_TRUE(WriteBytes(path, previous));
    EXPECT_TRUE(settings->SaveSettings(path));
    EXPECT_EQ(ReadBytes(path), fresh);
    EXPECT_EQ(Describe(FolderEntries(folder)), "<zovodad.ini>");
  }
}

// A real refusal, without the seam: the old file is held open by a reader
// that shares nothing (as the loader opens it), so it cannot be replaced.
TEST_F(AtomicSaveTest, AFileHeldOpenByAReaderIsNotReplaced) {
  const std::string previous = Utf16File(kPrevious);
  ASSERT_TRUE(WriteBytes(path, previous));
  HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(settings->SaveSettings(path));
  CloseHandle(reader);
  EXPECT_EQ(ReadBytes(path), previous) << Printable(ReadBytes(path));
  EXPECT_EQ(Describe(FolderEntries(folder)), "<zovodad.ini>");
}

// A file the user made read-only is not replaced, as the device refuses
// to; once writable again it is saved over.
TEST_F(AtomicSaveTest, AReadOnlyFileIsNotReplaced) {
  const std::string previous = Utf16File(kPrevious);
  ASSERT_TRUE(WriteBytes(path, previous));
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(settings->SaveSettings(path));
  EXPECT_EQ(ReadBytes(path), previous) << Printable(ReadBytes(path));
  EXPECT_EQ(Describe(FolderEntries(folder)), "<zovodad.ini>");

  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(settings->SaveSettings(path));
  EXPECT_EQ(ReadBytes(path), fresh);
}

}  // namespace
