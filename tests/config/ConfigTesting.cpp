#include "ConfigTesting.h"

#include <commctrl.h>
#include <objbase.h>
#include <prsht.h>

#include <fstream>
#include <sstream>

#include "common/dialogs/DialogHost.h"
#include "common/settings/ProgramFolder.h"
#include "config/app/ConfigRun.h"
#include "config/frame/PropertySheet.h"
#include "support/OrloSettings.h"

namespace config_test {

// Valid only between SetUpTestSuite and TearDownTestSuite; Device() dereferences it without a
// check.
testing_device::BootedDevice* ConfigTest::device_ = nullptr;

void ConfigTest::SetUpTestSuite() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  InitCommonControls();
  device_ = new testing_device::BootedDevice();
}

void ConfigTest::TearDownTestSuite() {
  delete device_;
  device_ = nullptr;
}

// A failed assertion here keeps the test body from running, but TearDown still runs.
void ConfigTest::SetUp() {
  ASSERT_TRUE(device_->ok());
  common::SetProgramFolder(kProgramFolder);
  // Must come before App() below, or the reference would be to the app that is being destroyed.
  config::DestroyConfigApp();
  config::ConfigApp& app = App();
  app.instance = GetModuleHandleW(nullptr);
  app.LoadLanguage(L"english.lang.txt");
  SaveSettings([](common::Settings&) {});
}

void ConfigTest::TearDown() {
  // Drops the settings in memory, so that the next test cannot see this one's edits.
  common::DestroySettings();
  config::DestroyConfigApp();
}

config::ConfigApp& ConfigTest::App() { return config::GetConfigApp(); }

void ConfigTest::SaveSettings(const std::function<void(common::Settings&)>& edit) {
  // A failure ends just this function: the test is marked as failed, but its next lines still run.
  ASSERT_TRUE(testing_device::SaveBuiltInSettings(edit));
}

std::unique_ptr<common::Settings> ConfigTest::ReadSettingsFile() {
  auto settings = std::make_unique<common::Settings>();
  settings->LoadSettings(testing_device::kOrloSettingsFile);
  return settings;
}

// A missing file and an empty one both give "", so comparing bytes before and after cannot tell
// these two apart.
std::string ConfigTest::FileBytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool ConfigTest::RunSheet(std::function<void()> script, std::vector<std::unique_ptr<config::ConfigPage>> pages) {
  if (pages.empty()) pages = config::MakePages(App());
  // Created before the sheet runs, since RunPropertySheet does not return until something closes
  // the sheet.
  dialogs_test::DialogScript driving(std::move(script));
  return config::RunPropertySheet(App(), pages);
}

bool ConfigTest::RunSheetSaving(std::function<void()> script) {
  const bool confirmed = RunSheet(std::move(script));
  if (confirmed) common::GetSettings().SaveSettings();
  return confirmed;
}

HWND WaitForSheet() { return dialogs_test::WaitForDialog(kSheetTitle); }

// A refused change, such as an index past the last page, returns null rather than the window of
// the page still showing.
HWND ShowPage(HWND sheet, int index) {
  if (!SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0)) return nullptr;
  return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

std::vector<std::wstring> TabTexts(HWND sheet) {
  std::vector<std::wstring> texts;
  HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
  const int count = tabs ? static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)) : 0;
  for (int i = 0; i < count; ++i) {
    wchar_t text[128] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    // The size includes the terminating null, so a longer tab text is cut to 127 characters.
    item.cchTextMax = 128;
    SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    texts.emplace_back(text);
  }
  return texts;
}

void ConfirmSheet(HWND sheet) { dialogs_test::TapSoftKey(sheet, IDOK); }
void CancelSheet(HWND sheet) { dialogs_test::TapSoftKey(sheet, IDCANCEL); }

// The third, indeterminate state of a check box counts as not checked.
bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void SetChecked(HWND dialog, int id, bool checked) {
  // A click, as the user's: the dialog hears of it.
  if (IsChecked(dialog, id) != checked) SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void SetText(HWND dialog, int id, const std::wstring& text) {
  SendMessageW(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring TextOf(HWND dialog, int id) { return dialogs_test::TextOf(GetDlgItem(dialog, id)); }

std::vector<std::wstring> ComboEntries(HWND dialog, int id) {
  std::vector<std::wstring> entries;
  HWND combo = GetDlgItem(dialog, id);
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // The reported length leaves out the terminating null that CB_GETLBTEXT writes, and may exceed
    // the real length. "Auto" reports 4, gets room for 5 and is cut back to 4 below.
    std::wstring text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(wcslen(text.c_str()));
    entries.push_back(text);
  }
  return entries;
}

int ComboSelection(HWND dialog, int id) {
  return static_cast<int>(SendMessageW(GetDlgItem(dialog, id), CB_GETCURSEL, 0, 0));
}

// CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE that a
// user's choice would cause is sent by hand.
void ChooseComboEntry(HWND dialog, int id, int index) {
  HWND combo = GetDlgItem(dialog, id);
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

bool Screenshot(const std::string& name, HWND window) {
  // The window may be a page or a control; its top-level window is the one to bring forward.
  testing_device::BringForward(GetAncestor(window, GA_ROOT));
  return testing_device::SaveScreenshot(name);
}

}  // namespace config_test

namespace config_test {

namespace {

constexpr wchar_t kStandInClass[] = L"Orlo2";

}  // namespace

// The window is top-level, so FindWindowW finds it by its class, and it is never shown.
StandInBar::StandInBar() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kStandInClass;
  RegisterClassW(&windowClass);
  window_ = CreateWindowExW(0, kStandInClass, L"orlo stand-in", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  // Set after creation, so the messages sent during CreateWindowExW find no object; Procedure
  // checks for null because of that.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

StandInBar::~StandInBar() {
  // The window goes first, because a class cannot be unregistered while one of its windows exists.
  if (window_) DestroyWindow(window_);
  UnregisterClassW(kStandInClass, GetModuleHandleW(nullptr));
}

LRESULT CALLBACK StandInBar::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Counted on the thread that created the window, so the count rises only while that thread
  // handles messages.
  if (message == WM_SETTINGCHANGE && wParam == 2)
    if (auto* bar = reinterpret_cast<StandInBar*>(GetWindowLongPtrW(window, GWLP_USERDATA))) ++bar->reloads_;
  return DefWindowProcW(window, message, wParam, lParam);
}

// Replaces a file already at the path. Binary mode keeps line ends as given; "ab" becomes 6 bytes,
// 2 for the mark and 2 for each character. A path that cannot be opened leaves ok_ false.
TextFile::TextFile(std::wstring path, const std::wstring& text) : path_(std::move(path)) {
  std::ofstream out(path_.c_str(), std::ios::binary | std::ios::trunc);
  const char bom[] = {'\xFF', '\xFE'};
  out.write(bom, 2);
  out.write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size() * sizeof(wchar_t)));
  ok_ = static_cast<bool>(out);
}

TextFile::~TextFile() { DeleteFileW(path_.c_str()); }

HWND CurrentPage(HWND sheet) { return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

// Changes the same ConfigApp that App() returns; the next SetUp replaces it, so the language does
// not carry over.
void UseLanguage(const std::wstring& fileName) { config::GetConfigApp().LoadLanguage(fileName); }

}  // namespace config_test
