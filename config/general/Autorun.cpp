// orlocfg: the autorun shortcut.
#include "config/general/Autorun.h"

#include <windows.h>

#include "common/settings/ProgramFolder.h"
#include "platform/Handles.h"
#include "platform/Shortcut.h"
#include "platform/SpecialFolders.h"

namespace config {

namespace {

// The length the shell's shortcut call allows for the name.
constexpr size_t kShortcutNameSize = 64;

std::wstring StartupFolder() { return platform::SpecialFolderPath(platform::kFolderStartup); }

}  // namespace

std::wstring AutorunShortcutPath() {
  const std::wstring folder = StartupFolder();
  return folder.empty() ? std::wstring() : folder + L"\\" + kAutorunShortcutName;
}

bool AutorunExists() {
  const std::wstring path = AutorunShortcutPath();
  if (path.empty()) return false;
  WIN32_FIND_DATAW found{};
  platform::UniqueFind find(FindFirstFileW(path.c_str(), &found));
  return static_cast<bool>(find);
}

void CreateAutorun() {
  const std::wstring target = L"\"" + common::ProgramFolder() + L"orlo.exe\"";
  platform::CreateShortcutEx(StartupFolder(), target, kAutorunShortcutName, kShortcutNameSize);
}

void DeleteAutorun() {
  const std::wstring path = AutorunShortcutPath();
  if (!path.empty()) DeleteFileW(path.c_str());
}

}  // namespace config
