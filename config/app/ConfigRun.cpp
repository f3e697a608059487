// orlocfg: one run of the program.
#include "config/app/ConfigRun.h"

#include <commctrl.h>
#include <objbase.h>

#include "common/WindowNames.h"
#include "common/backlight/BacklightController.h"
#include "common/dialogs/DialogHost.h"
#include "common/settings/IniFile.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "config/backlight/BacklightPage.h"
#include "config/frame/PropertySheet.h"
#include "config/general/GeneralPage.h"
#include "config/indicators/IndicatorsPages.h"
#include "config/menu/MenuPage.h"
#include "config/taskmanager/TaskManagerPage.h"
#include "config/update/UpdatePage.h"
#include "platform/MessageBox.h"
#include "platform/OtherWindow.h"

namespace config {

namespace {

// The reload request of the bar's message protocol.
constexpr WPARAM kReloadSettings = 2;

std::wstring ProgramFolderOf(HINSTANCE instance) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(instance, path, MAX_PATH);
  wchar_t* slash = wcsrchr(path, L'\\');
  if (!slash) return L"";
  slash[1] = L'\0';
  return path;
}

// The small dialogs of common/ run as orlocfg's own: behind its boundary,
// with its text table.
INT_PTR RunSmallDialog(int templateId, HWND owner, DLGPROC procedure, LPARAM parameter) {
  return DialogBoxParamW(GetConfigApp().instance, MAKEINTRESOURCEW(templateId), owner, procedure, parameter);
}

INT_PTR DispatchSmallDialog(DLGPROC procedure, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return procedure(dialog, message, wParam, lParam);
  } catch (...) {
    return HandleDialogFailure(dialog, message);
  }
}

std::wstring ConfigText(int number) { return GetConfigApp().Text(number); }

// Posted the way the device posts it: this system refuses to post this
// message to another process, so there it is sent, never waiting long.
void TellBarToReload() {
  if (HWND bar = FindWindowW(kBarWindowClass, nullptr))
    platform::PostMessageAnywhere(bar, WM_SETTINGCHANGE, kReloadSettings, 0);
}

void ShowError(const std::wstring& text) { platform::ShowMessageBox(nullptr, text.c_str(), L"Error", MB_ICONERROR); }

// The window of a copy of orlocfg that runs already: the frame window of
// the bar's class by its title, or that copy's property sheet (a dialog
// titled as the sheet). Null when there is none.
HWND RunningCopy() {
  if (HWND frame = FindWindowW(kBarWindowClass, kConfigWindowTitle)) return frame;
  return FindWindowW(L"#32770", kSheetCaption);
}

// Steps that can end with a load error: settings, language, the sheet and
// the save.
void RunSheet(ConfigApp& app) {
  common::Settings& settings = common::GetSettings();
  app.LoadLanguage(settings.GetLanguage());
  const auto pages = MakePages(app);
  const bool confirmed = RunPropertySheet(app, pages);
  if (!app.pendingError().empty()) return;
  if (confirmed) settings.SaveSettings();
  TellBarToReload();
}

}  // namespace

std::vector<std::unique_ptr<ConfigPage>> MakePages(ConfigApp& app) {
  std::vector<std::unique_ptr<ConfigPage>> pages;
  pages.push_back(MakeGeneralPage(app));
  pages.push_back(MakeMenuPage(app));
  pages.push_back(MakeTaskManagerPage(app));
  pages.push_back(MakeBatteryPage(app));
  pages.push_back(MakeMemoryPage(app));
  pages.push_back(MakeBacklightPage(app));
  pages.push_back(MakeUpdatePage(app));
  return pages;
}

int RunConfig(HINSTANCE instance) { return RunConfig(instance, ProgramFolderOf(instance)); }

int RunConfig(HINSTANCE instance, const std::wstring& programFolder) {
  CoInitializeEx(nullptr, 0);
  ConfigApp& app = GetConfigApp();
  app.instance = instance;
  if (HWND running = RunningCopy()) {
    platform::BringWindowForward(running);
  } else {
    InitCommonControls();
    common::SetProgramFolder(programFolder);
    common::dialogs::SetDialogHost({RunSmallDialog, DispatchSmallDialog, ConfigText});
    try {
      RunSheet(app);
    } catch (const common::LoadError& error) {
      app.EndRun(error.text());
    }
    if (!app.pendingError().empty()) {
      // The quit the error posted must not end the box at once.
      MSG quit;
      PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
      ShowError(app.pendingError());
    }
    common::DestroyBacklightController();
    common::DestroySettings();
  }
  DestroyConfigApp();
  CoUninitialize();
  return 0;
}

}  // namespace config
