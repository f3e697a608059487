#include "Provisioning.h"

#include <windows.h>

#include <string>
#include <vector>

#include "ControlPanelKeys.h"
#include "ThemeColors.h"
#include "platform/DeviceState.h"
#include "platform/Handles.h"
#include "platform/Registry.h"
#include "platform/Shortcut.h"
#include "platform/SpecialFolders.h"

namespace devshell {

namespace {

constexpr wchar_t kProvisioned[] = L"Provisioned";
constexpr wchar_t kSamplesFolder[] = L"C:\\Program Files\\Samples";
constexpr wchar_t kWallpaper[] = L"C:\\windows\\wallpaper.png";
constexpr wchar_t kTaskbarDarkValue[] = L"34";

// String resources of a sample program: 1 its title, 2 "1" when it is
// pinned to the top of the Start Menu.
constexpr UINT kSampleTitle = 1;
constexpr UINT kSamplePinned = 2;

void WriteColorTable() {
  std::vector<COLORREF> table = DefaultColorTable();
  platform::UniqueKey key;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, platform::state::kColor, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(),
                      nullptr) == ERROR_SUCCESS)
    RegSetValueExW(key.get(), platform::state::kShColor, 0, REG_BINARY, reinterpret_cast<const BYTE*>(table.data()),
                   static_cast<DWORD>(table.size() * sizeof(COLORREF)));
  // Newer systems keep the taskbar's dark colour in value "34" of the same
  // key; programs painting with the theme read it there, and would otherwise
  // fall back to the pale Today background colour.
  platform::RegWriteDword(HKEY_LOCAL_MACHINE, platform::state::kColor, kTaskbarDarkValue, table[kColorTaskbarDark]);
}

std::wstring LoadSampleString(HMODULE module, UINT id) {
  wchar_t text[128] = {};
  return LoadStringW(module, id, text, 128) > 0 ? text : L"";
}

void CreateSampleShortcuts() {
  const std::wstring startMenu = platform::SpecialFolderPath(platform::kFolderStartMenu, true);
  const std::wstring programs = platform::SpecialFolderPath(platform::kFolderPrograms, true);
  WIN32_FIND_DATAW data;
  platform::UniqueFind find(FindFirstFileW((std::wstring(kSamplesFolder) + L"\\*.exe").c_str(), &data));
  if (!find) return;
  do {
    std::wstring path = std::wstring(kSamplesFolder) + L"\\" + data.cFileName;
    platform::UniqueLibrary module(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!module) continue;
    std::wstring title = LoadSampleString(module.get(), kSampleTitle);
    if (title.empty()) continue;
    platform::CreateShortcut(programs, title + L".lnk", path);
    if (LoadSampleString(module.get(), kSamplePinned) == L"1")
      platform::CreateShortcut(startMenu, title + L".lnk", path);
  } while (FindNextFileW(find.get(), &data));
}

// A program file shows its own icon in the shell, as on the device. Wine's
// setup leaves .exe without a file type, and every program would get the
// icon of a plain document.
void RegisterProgramIcons() {
  platform::RegWriteString(HKEY_CLASSES_ROOT, L".exe", L"", L"exefile");
  platform::RegWriteString(HKEY_CLASSES_ROOT, L"exefile\\DefaultIcon", L"", L"%1");
}

}  // namespace

bool IsProvisioned() {
  return platform::RegReadDword(HKEY_LOCAL_MACHINE, platform::state::kDevice, kProvisioned).value_or(0) == 1;
}

void ProvisionDevice() {
  WriteColorTable();
  platform::RegWriteString(HKEY_CURRENT_USER, platform::state::kToday, platform::state::kTodayWall, kWallpaper);
  platform::RegWriteString(HKEY_CURRENT_USER, platform::state::kShellState, platform::state::kActiveApplication, L"");
  CreateSampleShortcuts();
  ProvisionControlPanelKeys();
  RegisterProgramIcons();
  platform::RegWriteDword(HKEY_LOCAL_MACHINE, platform::state::kDevice, kProvisioned, 1);
}

}  // namespace devshell
