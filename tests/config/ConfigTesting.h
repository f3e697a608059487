// Test support for orlocfg on a booted device: the sheet and its dialogs
// run in the test's process on its main thread (as orlocfg runs them), with
// the program folder, the language and the settings file of the device,
// while a script thread (dialogs_test::DialogScript) drives them by posted
// commands and stylus taps.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../dialogs/DialogTesting.h"
#include "common/settings/Settings.h"
#include "config/frame/ConfigApp.h"
#include "config/frame/ConfigPage.h"
#include "support/DeviceHarness.h"

namespace config_test {

inline constexpr wchar_t kProgramFolder[] = L"C:\\Program Files\\ZovoDad\\";
inline constexpr wchar_t kSheetTitle[] = L"Zovodad setup";

// Boots one device for the suite; each test starts with the built-in
// settings of this screen saved as the settings file (edited by the test's
// SaveSettings), English, and a fresh ConfigApp.
class ConfigTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The built-in settings with the edit, saved over the settings file; the
  // process's settings are read from it anew on next use.
  static void SaveSettings(const std::function<void(common::Settings&)>& edit);
  // The settings file as it is now, read into a fresh Settings.
  static std::unique_ptr<common::Settings> ReadSettingsFile();
  // The file's bytes ("" when there is none).
  static std::string FileBytes(const std::wstring& path);

  // Runs the sheet of these pages (MakePages' seven when empty) with the
  // script; true when it ended with OK.
  bool RunSheet(std::function<void()> script, std::vector<std::unique_ptr<config::ConfigPage>> pages = {});
  // RunSheet of the seven pages; when it ended with OK the settings are
  // saved to the settings file, as orlocfg saves them.
  bool RunSheetSaving(std::function<void()> script);

  static config::ConfigApp& App();
  static testing_device::BootedDevice& Device() { return *device_; }

 private:
  static testing_device::BootedDevice* device_;
};

// The sheet, waiting for it; null when it did not show.
HWND WaitForSheet();
// Makes the page of the index current and returns its window (null when
// the sheet has no such page).
HWND ShowPage(HWND sheet, int index);
// The sheet's tab texts, in order.
std::vector<std::wstring> TabTexts(HWND sheet);
// OK and Cancel through the sheet's soft keys.
void ConfirmSheet(HWND sheet);
void CancelSheet(HWND sheet);

// Control helpers; each waits until the dialog's thread has handled it.
bool IsChecked(HWND dialog, int id);
void SetChecked(HWND dialog, int id, bool checked);
void SetText(HWND dialog, int id, const std::wstring& text);
std::wstring TextOf(HWND dialog, int id);
// The combo's entries and its selection (-1 for none).
std::vector<std::wstring> ComboEntries(HWND dialog, int id);
int ComboSelection(HWND dialog, int id);
// Selects the entry and tells the dialog, as a choice by the user does.
void ChooseComboEntry(HWND dialog, int id, int index);

// The screenshot NAME-PROFILE.png once the window is in front.
bool Screenshot(const std::string& name, HWND window);

}  // namespace config_test

namespace config_test {

// A stand-in for orlo's bar window (class "Orlo2") on the test's thread:
// it counts the reload requests (WM_SETTINGCHANGE with wParam 2) that reach
// it while the thread pumps.
class StandInBar {
 public:
  StandInBar();
  ~StandInBar();
  StandInBar(const StandInBar&) = delete;
  StandInBar& operator=(const StandInBar&) = delete;
  HWND window() const { return window_; }
  int reloads() const { return reloads_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
  int reloads_ = 0;
};

// A text file written as UTF-16 with its byte-order mark (the stored files'
// form), deleted when the object goes.
class TextFile {
 public:
  TextFile(std::wstring path, const std::wstring& text);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  const std::wstring& path() const { return path_; }
  bool ok() const { return ok_; }

 private:
  std::wstring path_;
  bool ok_ = false;
};

// The sheet's current page.
HWND CurrentPage(HWND sheet);
// Loads the language into the program's text table.
void UseLanguage(const std::wstring& fileName);

}  // namespace config_test
