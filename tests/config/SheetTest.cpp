// orlocfg's property sheet on a booted device: its seven pages titled from
// the language, OK saving the settings and Cancel leaving the file alone.
#include <gtest/gtest.h>

#include "ConfigTesting.h"
#include "support/DeviceHarness.h"

namespace {

using namespace config_test;

class Sheet : public ConfigTest {};

TEST_F(Sheet, ShowsTheSevenPagesTitledFromTheLanguage) {
  std::vector<std::wstring> tabs;
  EXPECT_FALSE(RunSheet([&] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    tabs = TabTexts(sheet);
    EXPECT_EQ(dialogs_test::SoftKeyText(sheet, IDOK), L"OK");
    EXPECT_EQ(dialogs_test::SoftKeyText(sheet, IDCANCEL), L"Cancel");
    for (int i = 0; i < 7; ++i) EXPECT_NE(ShowPage(sheet, i), nullptr) << "page " << i;
    EXPECT_TRUE(Screenshot("config-sheet", sheet));
    CancelSheet(sheet);
  }));
  EXPECT_EQ(tabs, (std::vector<std::wstring>{L"General", L"Menu", L"Task manager", L"Battery", L"Memory", L"Backlight",
                                             L"Update"}));
}

TEST_F(Sheet, OkAnswersTrueAndCancelFalse) {
  EXPECT_TRUE(RunSheet([] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    ConfirmSheet(sheet);
  }));
  EXPECT_FALSE(RunSheet([] {
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    CancelSheet(sheet);
  }));
}

}  // namespace
