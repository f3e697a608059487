// Switching the language: the bar window of orlo's own code, created in this
// process, gets the reload request (WM_SETTINGCHANGE, wParam 2) after
// zovodad.ini names another language, and loads that file only when the name
// changed, letter case aside. The program folder is a copy of the installed
// one, so a file can be taken away to show that no load was tried.
#include <gtest/gtest.h>

#include <string>

#include "bar/core/AppState.h"
#include "bar/app/BarWindow.h"
#include "common/BarMessages.h"
#include "common/settings/IniFile.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "common/TextIds.h"

namespace {

using common::GetLangTable;
using common::kTextStartMenu;

constexpr wchar_t kInstalledFolder[] = L"C:\\Program Files\\ZovoDad\\";

class LanguageSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"orlo-switch\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
    CreateDirectoryW((folder_ + L"settings").c_str(), nullptr);
    for (const wchar_t* file : {L"english.lang.txt", L"german.lang.txt"})
      ASSERT_TRUE(CopyFileW((std::wstring(kInstalledFolder) + file).c_str(), (folder_ + file).c_str(), FALSE));
    common::SetProgramFolder(folder_);

    // As orlo starts: the settings, the language they name, the bar window.
    WriteLanguageSetting(L"english.lang.txt");
    common::DestroySettings();
    GetLangTable().LoadLanguage(common::GetSettings().GetLanguage(), common::kHighestTextNumber, true);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    orlo::RegisterBarWindowClass(instance);
    bar_ = orlo::CreateBarWindow(instance);
    ASSERT_NE(bar_, nullptr);
    orlo::App().pendingError.clear();
  }

  void TearDown() override {
    if (bar_) DestroyWindow(bar_);
    common::DestroySettings();
    common::DestroyLangTable();
  }

  void WriteLanguageSetting(const std::wstring& language) {
    auto root = common::MakeRoot();
    root->AppendSection(L"general")->AppendEntry(L"Language", language);
    ASSERT_TRUE(common::IniFile::Save(*root, folder_ + L"settings\\zovodad.ini"));
  }

  // orlocfg's request, as the bar window receives it.
  void Reload() { SendMessageW(bar_, WM_SETTINGCHANGE, RELOAD_SETTINGS, 0); }

  std::wstring folder_;
  HWND bar_ = nullptr;
};

TEST_F(LanguageSwitch, ANewNameLoadsItsFileAndTheOldNameAgainLoadsBack) {
  ASSERT_EQ(GetLangTable().GetText(kTextStartMenu), L"Start menu");
  WriteLanguageSetting(L"german.lang.txt");
  Reload();
  EXPECT_EQ(GetLangTable().fileName(), L"german.lang.txt");
  EXPECT_EQ(GetLangTable().GetText(kTextStartMenu), L"Startmenü");
  EXPECT_EQ(GetLangTable().GetText(common::kTextLanguageName), L"Deutsch");

  WriteLanguageSetting(L"english.lang.txt");
  Reload();
  EXPECT_EQ(GetLangTable().fileName(), L"english.lang.txt");
  EXPECT_EQ(GetLangTable().GetText(kTextStartMenu), L"Start menu");
  EXPECT_TRUE(orlo::App().pendingError.empty());
}

TEST_F(LanguageSwitch, TheSameNameInOtherLettersLoadsNothing) {
  WriteLanguageSetting(L"german.lang.txt");
  Reload();
  ASSERT_EQ(GetLangTable().GetText(kTextStartMenu), L"Startmenü");
  // Were the file loaded again, it would be missed (and the load name would
  // take the new letters).
  ASSERT_TRUE(DeleteFileW((folder_ + L"german.lang.txt").c_str()));
  for (const wchar_t* same : {L"german.lang.txt", L"GERMAN.LANG.TXT", L"German.Lang.Txt"}) {
    WriteLanguageSetting(same);
    Reload();
    EXPECT_EQ(GetLangTable().fileName(), L"german.lang.txt") << "reloaded for " << same;
    EXPECT_EQ(GetLangTable().GetText(kTextStartMenu), L"Startmenü");
    EXPECT_TRUE(orlo::App().pendingError.empty()) << "a load was tried for " << same;
    EXPECT_EQ(common::GetSettings().GetLanguage(), same) << "the settings were not read again";
  }
}

TEST_F(LanguageSwitch, ANewNameWhoseFileIsMissingReportsItAndEndsTheLoop) {
  WriteLanguageSetting(L"klingon.lang.txt");
  Reload();
  EXPECT_EQ(orlo::App().pendingError, L"Invalid file: " + folder_ + L"klingon.lang.txt");
  MSG message;
  EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the message loop would go on";
}

}  // namespace
