/*
 * Prepares the backlight state for a test and reads it back; that state lives in registry values,
 * the stored power status and one installed file. ResetBacklight has to run before a test's own
 * changes, because it also undoes the power source and the vendor library. The readers then fetch
 * single values that a run left behind.
 */
#include "backlight/BacklightTestSupport.h"

#include "common/settings/IniFile.h"
#include "platform/PowerStatus.h"
#include "platform/Registry.h"

namespace testing_backlight {

void ResetBacklight() {
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, platform::backlight::kKey);
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\OrloDevice\\Memory");
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"ControlPanel\\AsusSettings");
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Darazuzi\\common\\backlight");
  RegDeleteTreeW(HKEY_CURRENT_USER, platform::kBacklightRegistryKey);
  // Has to follow the deletion of this key, which also drops values a test added, such as
  // MAXBrightness; just these two levels are put back.
  for (const wchar_t* value : {platform::kBacklightBatteryValue, platform::kBacklightMainsValue})
    platform::RegWriteDword(HKEY_CURRENT_USER, platform::kBacklightRegistryKey, value, 20);
  InstallVendorLibrary(false);
  SetOnMains(false);
}

void SetAcLine(BYTE line) {
  // Starts from the current status, so that only the AC line changes and the other fields are
  // stored as they were read.
  platform::PowerStatus status;
  platform::QueryPowerStatus(&status, true);
  status.ACLineStatus = line;
  platform::StorePowerStatus(status);
}

void SetOnMains(bool mains) { SetAcLine(mains ? platform::kAcLineOnline : platform::kAcLineOffline); }

bool InstallVendorLibrary(bool installed) {
  if (installed) return CopyFileW(platform::kVendorLibraryStore, platform::kVendorLibraryInstalled, FALSE);
  // A library that is already gone counts as removed; another error, such as a file in use, gives
  // false.
  return DeleteFileW(platform::kVendorLibraryInstalled) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

std::optional<DWORD> Received(const wchar_t* name) { return platform::BacklightValue(name); }

DWORD Calls(const wchar_t* name) { return platform::BacklightValue(name).value_or(0); }

std::optional<DWORD> RegistryLevel(const wchar_t* value) {
  return platform::RegReadDword(HKEY_CURRENT_USER, platform::kBacklightRegistryKey, value);
}

std::optional<DWORD> DwordAt(HKEY root, const wchar_t* key, const wchar_t* value) {
  return platform::RegReadDword(root, key, value);
}

bool WriteProfileFile(const std::wstring& path, const std::vector<Section>& sections) {
  auto root = common::MakeRoot();
  for (const Section& section : sections) {
    common::IniNode* node = root->AppendSection(section.first);
    for (const auto& [key, value] : section.second) node->AppendEntry(key, value);
  }
  return common::IniFile::Save(*root, path);
}

}  // namespace testing_backlight
