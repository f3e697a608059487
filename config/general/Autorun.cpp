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
constexpr int kDeleteAttempts = 20;
constexpr DWORD kDeleteRetryMs = 50;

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
  if (path.empty()) return;
  // The shell may be reading the shortcut (for its icon, say) just now:
  // that holds the delete off for a moment, not for good.
  for (int attempt = 0; attempt < kDeleteAttempts; ++attempt) {
    if (DeleteFileW(path.c_str()) || GetLastError() != ERROR_SHARING_VIOLATION) return;
    Sleep(kDeleteRetryMs);
  }
}

}  // namespace config
