// The special folders the programs ask for by number exist on the device,
// without a trailing backslash, and the Windows folder is C:\windows.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/SpecialFolders.h"

namespace {

TEST(SpecialFolders, EachNumberNamesAnExistingFolder) {
  for (int folder : {platform::kFolderPrograms, platform::kFolderStartup, platform::kFolderStartMenu,
                     platform::kFolderWindows}) {
    std::wstring path = platform::SpecialFolderPath(folder, true);
    ASSERT_FALSE(path.empty()) << folder;
    EXPECT_NE(path.back(), L'\\') << folder;
    DWORD attributes = GetFileAttributesW(path.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << folder;
  }
  EXPECT_EQ(_wcsicmp(platform::SpecialFolderPath(platform::kFolderWindows).c_str(), L"C:\\windows"), 0);
  std::wstring startMenu = platform::SpecialFolderPath(platform::kFolderStartMenu);
  std::wstring programs = platform::SpecialFolderPath(platform::kFolderPrograms);
  EXPECT_EQ(programs.rfind(startMenu + L"\\", 0), 0u) << "the programs folder lies inside the start menu";
}

TEST(SpecialFolders, AnUnknownNumberGivesNothing) {
  EXPECT_TRUE(platform::SpecialFolderPath(0x7FFF).empty());
}

}  // namespace
