// The display backlight of the device and the interfaces that reach it: the
// backlight stream driver "BKL1:", the display escape 10000, a 32-bit level
// register in physical memory, the registry level announced with the named
// event "BackLightChangeEvent", and the vendor utility library (a stand-in
// installed only on devices that have it).
//
// On the simulated device the panel's state lives in the device registry
// (HKLM Software\OrloDevice\Backlight), where each interface records the
// last value it received and the level the panel then shows ("Level"); the
// device shell watches "Level" and darkens the screen by it. The panel takes
// the low 16 bits of a value as its level (the high half carries mode bits
// such as a mains offset), limited to 0..MaxLevel.
#pragma once
#include <windows.h>

#include <optional>

namespace platform {

inline constexpr wchar_t kBacklightDriverName[] = L"BKL1:";
inline constexpr wchar_t kBacklightChangeEventName[] = L"BackLightChangeEvent";
// The escape: input {kBacklightEscapeSetLevel, level}, 4-byte output.
inline constexpr int kBacklightEscape = 10000;
inline constexpr DWORD kBacklightEscapeSetLevel = 3;
// The driver's vendor control code: input {kBacklightDriverSetLevel, level}.
inline constexpr DWORD kBacklightVendorCode = 0xA201A004;
inline constexpr DWORD kBacklightDriverSetLevel = 2;

// Where the device keeps the panel's state and settings.
namespace backlight {
inline constexpr wchar_t kKey[] = L"Software\\OrloDevice\\Backlight";
// The panel: the level shown, the full scale (setting, default 20).
inline constexpr wchar_t kLevel[] = L"Level";
inline constexpr wchar_t kMaxLevel[] = L"MaxLevel";
// Settings: "Driver" 0 means the device has no "BKL1:" driver (default 1);
// "RegisterAddress" the physical address of the level register.
inline constexpr wchar_t kDriverPresent[] = L"Driver";
inline constexpr wchar_t kRegisterAddress[] = L"RegisterAddress";
inline constexpr DWORD kDefaultRegisterAddress = 0x44000010;
inline constexpr DWORD kDefaultMaxLevel = 20;
// What each interface last received.
inline constexpr wchar_t kDriverCode[] = L"DriverCode";    // control code of the last level set
inline constexpr wchar_t kDriverLevel[] = L"DriverLevel";  // the level it carried
inline constexpr wchar_t kDriverCalls[] = L"DriverCalls";  // control calls so far, queries included
inline constexpr wchar_t kEscapeLevel[] = L"EscapeLevel";
inline constexpr wchar_t kEscapeCalls[] = L"EscapeCalls";
inline constexpr wchar_t kRegisterLevel[] = L"RegisterLevel";
inline constexpr wchar_t kRegisterTime[] = L"RegisterTime";    // FILETIME of the last store (REG_QWORD)
inline constexpr wchar_t kRegisterReads[] = L"RegisterReads";  // mappings that changed nothing
inline constexpr wchar_t kRegistryLevel[] = L"RegistryLevel";  // what the shell read after the event
inline constexpr wchar_t kVendorBattery[] = L"VendorBattery";
inline constexpr wchar_t kVendorPower[] = L"VendorPower";
}  // namespace backlight

// The registry level the device reads when the change event is set: HKCU
// ControlPanel\Backlight, "Brightness" on battery, "ACBrightness" on mains.
inline constexpr wchar_t kBacklightRegistryKey[] = L"ControlPanel\\Backlight";
inline constexpr wchar_t kBacklightBatteryValue[] = L"Brightness";
inline constexpr wchar_t kBacklightMainsValue[] = L"ACBrightness";

// The vendor utility library and the stand-in's copy on every device, which
// devctl puts where the programs find it.
inline constexpr wchar_t kVendorLibraryName[] = L"iPAQUtil.dll";
inline constexpr wchar_t kVendorLibraryStore[] = L"C:\\windows\\standins\\iPAQUtil.dll";
inline constexpr wchar_t kVendorLibraryInstalled[] = L"C:\\windows\\iPAQUtil.dll";

// The panel: the level shown and its full scale.
DWORD BacklightLevel();
DWORD BacklightMaxLevel();
// Records what an interface received (name: one of the values above) and
// shows its level on the panel.
void RecordBacklightValue(const wchar_t* name, DWORD value);
// Increments a counter of the panel's state.
void CountBacklightCall(const wchar_t* name);
// A value of the panel's state; none when it was never written.
std::optional<DWORD> BacklightValue(const wchar_t* name);

}  // namespace platform
