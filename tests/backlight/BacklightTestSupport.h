// Test support for the backlight: the device's backlight state put back to
// a new device's, the power source, profile files, and what the device's
// backlight interfaces received.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/BacklightHardware.h"

namespace testing_backlight {

inline constexpr wchar_t kProgramFolder[] = L"C:\\Program Files\\ZovoDad\\";
inline constexpr wchar_t kBacklightFolder[] = L"C:\\Program Files\\ZovoDad\\settings\\backlight";
// The profiles that ship for the simulated device, one section per method.
inline constexpr wchar_t kDeviceProfiles[] = L"C:\\Program Files\\ZovoDad\\settings\\backlight\\orlodevice.txt";
inline constexpr wchar_t kDriverProfile[] = L"Orlo device";
inline constexpr wchar_t kRegistryProfile[] = L"Orlo device, registry only";
inline constexpr wchar_t kRegisterProfile[] = L"Orlo device, level register";
inline constexpr wchar_t kEscapeProfile[] = L"Orlo device, display escape";
inline constexpr wchar_t kVendorCodeProfile[] = L"Orlo device, driver vendor code";
inline constexpr DWORD kDeviceRegister = platform::backlight::kDefaultRegisterAddress;

// The panel and its interfaces as new (full brightness, nothing received),
// the registry levels at full scale, no vendor library, on battery.
void ResetBacklight();
void SetOnMains(bool mains);
// Any AC line status (0 off, 1 on, 2 backup, 255 unknown).
void SetAcLine(BYTE status);
bool InstallVendorLibrary(bool installed);

std::optional<DWORD> Received(const wchar_t* name);
DWORD Calls(const wchar_t* name);  // a counter of the panel, 0 when never counted
// HKCU ControlPanel\Backlight, the registry level the device reads.
std::optional<DWORD> RegistryLevel(const wchar_t* value);
// A value anywhere in the registry.
std::optional<DWORD> DwordAt(HKEY root, const wchar_t* key, const wchar_t* value);

// A profile file of sections, each a name and its "key=value" entries.
using Section = std::pair<std::wstring, std::vector<std::pair<std::wstring, std::wstring>>>;
bool WriteProfileFile(const std::wstring& path, const std::vector<Section>& sections);

}  // namespace testing_backlight
