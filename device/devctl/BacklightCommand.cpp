// devctl.exe: the "backlight" command (see BacklightCommand.h):
//   backlight
//       one line per interface with the last value it received ("-" when
//       none yet): level (the panel, and its full scale), registry, driver
//       (with the control code), escape, register, vendor battery and power,
//       and whether the vendor library is installed
//   backlight vendor on|off
//       installs the vendor library stand-in where programs load it from,
//       or removes it
#include "BacklightCommand.h"

#include <windows.h>

#include <cstdio>
#include <optional>

#include "Arguments.h"
#include "platform/BacklightHardware.h"

namespace devctl {

namespace {

namespace bl = platform::backlight;

constexpr int kUsageError = 2;
constexpr int kDeviceError = 1;

void PrintValue(const char* label, const wchar_t* name) {
  std::optional<DWORD> value = platform::BacklightValue(name);
  if (value)
    std::printf("%-9s %lu\n", label, static_cast<unsigned long>(*value));
  else
    std::printf("%-9s -\n", label);
}

int Print() {
  std::printf("level     %lu of %lu\n", static_cast<unsigned long>(platform::BacklightLevel()),
              static_cast<unsigned long>(platform::BacklightMaxLevel()));
  PrintValue("registry", bl::kRegistryLevel);
  std::optional<DWORD> code = platform::BacklightValue(bl::kDriverCode);
  std::optional<DWORD> level = platform::BacklightValue(bl::kDriverLevel);
  if (code && level)
    std::printf("driver    %lu code 0x%lX\n", static_cast<unsigned long>(*level), static_cast<unsigned long>(*code));
  else
    std::printf("driver    -\n");
  PrintValue("escape", bl::kEscapeLevel);
  PrintValue("register", bl::kRegisterLevel);
  PrintValue("battery", bl::kVendorBattery);
  PrintValue("power", bl::kVendorPower);
  bool installed = GetFileAttributesW(platform::kVendorLibraryInstalled) != INVALID_FILE_ATTRIBUTES;
  std::printf("vendor    %s\n", installed ? "installed" : "absent");
  return 0;
}

int Vendor(const std::wstring& word) {
  std::optional<bool> on = ParseSwitch(word);
  if (!on) {
    std::fprintf(stderr, "devctl: backlight vendor takes on or off, not '%ls'\n", word.c_str());
    return kUsageError;
  }
  if (*on) {
    if (CopyFileW(platform::kVendorLibraryStore, platform::kVendorLibraryInstalled, FALSE)) return 0;
    std::fprintf(stderr, "devctl: the vendor library could not be installed (error %lu)\n", GetLastError());
    return kDeviceError;
  }
  if (DeleteFileW(platform::kVendorLibraryInstalled) || GetLastError() == ERROR_FILE_NOT_FOUND) return 0;
  std::fprintf(stderr, "devctl: the vendor library could not be removed (error %lu)\n", GetLastError());
  return kDeviceError;
}

}  // namespace

int RunBacklightCommand(const std::vector<std::wstring>& args) {
  if (args.empty()) return Print();
  if (args.size() == 2 && args[0] == L"vendor") return Vendor(args[1]);
  std::fprintf(stderr, "devctl: usage: backlight | backlight vendor on|off\n");
  return kUsageError;
}

}  // namespace devctl
