/*
 * Turns the level on the command line into a backlight change for the power source in use. Run has
 * CreateBrightness choose between the vendor's library and the registry with the backlight driver,
 * lays the tool's settings over that object, limits the level and sets it. The order matters: the
 * registry object first probes the device for value names and a maximum, and the settings read
 * afterwards replace what they name. The device type from those settings then decides which driver
 * code is sent and which registry key is written.
 */
#include "BrightnessTool.h"

#include <cwchar>
#include <initializer_list>
#include <optional>

#include "common/backlight/BacklightDevice.h"
#include "common/backlight/VendorLibrary.h"
#include "platform/Handles.h"
#include "platform/PowerStatus.h"

namespace brightness_tool {

namespace {

constexpr REGSAM kLevelAccess = 0xF003F;
constexpr wchar_t kBacklightKey[] = L"ControlPanel\\Backlight";
constexpr wchar_t kAsusKey[] = L"ControlPanel\\AsusSettings\\Backlight";
// Added to a mains level before it is sent to an ASUS device: level 5 goes out as 0x10005. The
// registry gets the plain 5.
constexpr int kAsusMainsOffset = 0x10000;
constexpr size_t kMaxValueName = 199;

// The device type in the settings is the index into this table, so rows must keep their places: a
// row inserted before the ASUS ones would also break IsAsusType. Here only the two driver codes
// are taken from a row; the registry names in use come from the probe or the settings.
const DeviceRow kRows[kDeviceRows] = {
    {L"DELL", 8, 7, L"Brightness", L"ACBrightness", 0, 20, 1},
    {L"HTC ARTEMIS", 8, 7, nullptr, nullptr, 0, 0, 1},
    {L"ACER", 0x10010, 0x10008, L"BacklightLuminanceLevel", L"ACBacklightLuminanceLevel", 1, 21, 1},
    {L"ETEN", 0x24321101, 0x24321101, L"BacklightLevel", L"BacklightLevel", 25, 255, 25},
    {L"ATOM 2, Orsio n725, RoverPC G5", 0x10050, 0x10048, L"BatteryBrigthness", L"ACBrigthness", 0, 10, 1},
    {L"ASUS A63x", 0xA201A004, 0xA201A004, L"BacklightIntensity", L"ACBacklightIntensity", 0, 255, 5},
    {L"ASUS P525/P535", 0xA201A004, 0xA201A004, L"BatteryPower", L" ExternalPower", 0, 10, 1},
    {L"HTC Hermes", 0x220010, 0x220018, L"Brightness", L"ACBrightness", 0, 10, 1},
    {L"HTC 4350 Herald, P3300, 3400", 8, 7, L"Brightness", L"ACBrightness", 0, 20, 1},
    {L"iPaq 3715", 7, 8, L"Brightness", L"ACBrightness", 0, 20, 1},
    {L"Loox n560", 2, 2, L"Brightness", L"Brightness", 0, 10, 1},
    {L"Qtek s200", 2, 2, L"Brightness", nullptr, 0, 4, 1},
    {L"Glofiish x500+", 0x24321101, 0x24321101, L"Backlightlevel", L"Backlightlevel", 0, 0, 1},
};

// Gives an empty handle when the key cannot be opened, which callers must test before use.
platform::UniqueKey OpenKey(HKEY root, const wchar_t* path, REGSAM access) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path, 0, access, &key) != ERROR_SUCCESS) return {};
  return platform::UniqueKey(key);
}

// A value of at most 4 bytes (a level) exists under the key.
bool HasLevelValue(HKEY key, const wchar_t* name) {
  // With no buffer passed, the query reports only the size, so the value's content and type play
  // no part.
  DWORD size = 0;
  return RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS && size <= 4;
}

std::optional<DWORD> ReadDword(HKEY key, const wchar_t* name) {
  // The size passed in is the room available: a longer value makes the query fail and counts as
  // missing. The type is not looked at.
  DWORD value = 0, size = sizeof(value);
  if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS)
    return std::nullopt;
  return value;
}

std::optional<std::wstring> ReadName(HKEY key, const wchar_t* name) {
  wchar_t text[kMaxValueName + 1] = {};
  // Offers one character less than the buffer holds, 398 of 400 bytes, because a registry string
  // may be stored without its terminator. The longest name accepted then ends at index 199, where
  // the zero below still fits; a longer one fails the query.
  DWORD size = sizeof(text) - sizeof(wchar_t), type = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return std::nullopt;
  text[size / sizeof(wchar_t)] = 0;
  return std::wstring(text);
}

// The order of the names is their priority: the first that exists wins, and null means none does.
const wchar_t* FirstLevelValue(HKEY key, std::initializer_list<const wchar_t*> names) {
  for (const wchar_t* name : names)
    if (HasLevelValue(key, name)) return name;
  return nullptr;
}

// Passes levels straight to the vendor's functions, so the device type and value names have no
// effect here. It owns the library whose functions it calls.
class VendorBrightness : public IBrightness {
 public:
  explicit VendorBrightness(std::unique_ptr<common::VendorLibrary> library) : library_(std::move(library)) {}
  // The vendor's library takes 1 as its lowest level.
  void SetLevel(int level) override { common::CallVendorSet(library_->setOnBattery, level == 0 ? 1 : level); }
  void SetAcLevel(int level) override { common::CallVendorSet(library_->setOnPower, level == 0 ? 1 : level); }
  int GetLevel() override { return common::CallVendorGet(library_->getOnBattery); }
  int GetAcLevel() override { return common::CallVendorGet(library_->getOnPower); }

 private:
  std::unique_ptr<common::VendorLibrary> library_;
};

// Stores the level in the registry and then, for a known device type, sends it to the hardware.
// Without a known type the registry value is all that changes.
class RegistryBrightness : public IBrightness {
 public:
  // Null keeps the name found by the probe. An empty string replaces it, and WriteLevel then
  // writes nothing.
  void SetValueNames(const std::wstring* battery, const std::wstring* mains) override {
    if (battery) battery_ = *battery;
    if (mains) mains_ = *mains;
  }
  // Looks for the names this device uses. When the key does not open, both names stay empty and
  // max keeps its earlier value; when it opens without a stored maximum, max becomes 20.
  void Probe() {
    platform::UniqueKey key = OpenKey(HKEY_CURRENT_USER, kBacklightKey, kLevelAccess);
    if (!key) return;
    if (const wchar_t* name = FirstLevelValue(
            key.get(), {L"BrightNess", L"BacklightLuminanceLevel", L"BatteryBrigthness", L"Brightness"}))
      battery_ = name;
    if (const wchar_t* name = FirstLevelValue(
            key.get(), {L"ACBrightNess", L"ACBacklightLuminanceLevel", L"ACBrigthness", L"ACBrightness"}))
      mains_ = name;
    auto scale = ReadDword(key.get(), L"MAXBrightnessScale");
    if (!scale) scale = ReadDword(key.get(), L"MAXBrightness");
    max = scale ? static_cast<int>(*scale) : 20;
  }
  void SetLevel(int level) override {
    WriteLevel(battery_, level);
    if (const DeviceRow* row = RowOf(deviceType)) Apply(row->batteryCode, level);
  }
  void SetAcLevel(int level) override {
    WriteLevel(mains_, level);
    if (const DeviceRow* row = RowOf(deviceType))
      Apply(row->mainsCode, IsAsusType(deviceType) ? level + kAsusMainsOffset : level);
  }
  int GetLevel() override { return common::ReadRegistryLevel(HKEY_CURRENT_USER, kBacklightKey, battery_); }
  int GetAcLevel() override { return common::ReadRegistryLevel(HKEY_CURRENT_USER, kBacklightKey, mains_); }

 private:
  // An empty name means that the device has no such value, so none is created.
  void WriteLevel(const std::wstring& name, int level) const {
    if (name.empty()) return;
    if (IsAsusType(deviceType))
      common::WriteRegistryLevel(HKEY_LOCAL_MACHINE, kAsusKey, name, static_cast<DWORD>(level));
    else
      common::WriteRegistryLevel(HKEY_CURRENT_USER, kBacklightKey, name, static_cast<DWORD>(level));
  }
  // The driver is opened anew for each level, and if that fails the level stays in the registry
  // only. ASUS types need it open too, although their level goes out by the escape call, without
  // the code.
  void Apply(DWORD code, int level) const {
    if (code == 0) return;
    common::BacklightDriver driver;
    if (!driver.open()) return;
    if (IsAsusType(deviceType))
      common::SendEscapeLevel(static_cast<DWORD>(level));
    else
      driver.SendLevel(code, static_cast<DWORD>(level));
  }

  std::wstring battery_, mains_;  // empty: none
};

}  // namespace

// Null for a type outside the table, including the -1 that stands for no type set.
const DeviceRow* RowOf(int deviceType) {
  return deviceType >= 0 && deviceType < kDeviceRows ? &kRows[deviceType] : nullptr;
}

// 5 and 6 are the positions of the two ASUS rows in kRows.
bool IsAsusType(int deviceType) { return deviceType == 5 || deviceType == 6; }

std::unique_ptr<IBrightness> CreateBrightness(Creation& creation) {
  creation = Creation::Made;
  auto library = std::make_unique<common::VendorLibrary>();
  if (library->found() == common::VendorLibrary::Found::Complete)
    return std::make_unique<VendorBrightness>(std::move(library));
  // A vendor library that is present but incomplete ends the attempt; the registry way is taken
  // only when the library is neither complete nor incomplete.
  if (library->found() == common::VendorLibrary::Found::Incomplete) {
    creation = Creation::VendorIncomplete;
    return nullptr;
  }
  auto brightness = std::make_unique<RegistryBrightness>();
  brightness->Probe();
  return brightness;
}

void ReadToolSettings(IBrightness& b) {
  platform::UniqueKey key = OpenKey(HKEY_LOCAL_MACHINE, kSettingsKey, KEY_READ);
  if (!key) return;
  if (auto v = ReadDword(key.get(), L"MaxValue")) b.max = static_cast<int>(*v);
  if (auto v = ReadDword(key.get(), L"MinValue")) b.min = static_cast<int>(*v);
  // Anything below 1 becomes 1, including a stored 0xFFFFFFFF, which is -1 as an int.
  if (auto v = ReadDword(key.get(), L"Step")) b.step = static_cast<int>(*v) < 1 ? 1 : static_cast<int>(*v);
  auto type = ReadDword(key.get(), L"Type");
  // Unlike the limits, a missing type does not keep the earlier value but becomes -1, which has no
  // row.
  b.deviceType = type ? static_cast<int>(*type) : -1;
  auto battery = ReadName(key.get(), L"BrightKey");
  auto mains = ReadName(key.get(), L"ACBrightKey");
  b.SetValueNames(battery ? &*battery : nullptr, mains ? &*mains : nullptr);
}

void Run(const wchar_t* commandLine) {
  if (!commandLine || !*commandLine) return;
  Creation creation;
  std::unique_ptr<IBrightness> brightness = CreateBrightness(creation);
  if (!brightness) return;
  ReadToolSettings(*brightness);
  // Text that does not start with a number gives 0, which the limits below then treat like any
  // other level.
  int level = _wtol(commandLine);
  if (level < brightness->min) level = brightness->min;
  // The maximum is applied last, so it wins should the minimum be larger. With a maximum of 20, a
  // level of 50 becomes 20.
  if (level > brightness->max) level = brightness->max;
  if (platform::IsOnAc())
    brightness->SetAcLevel(level);
  else
    brightness->SetLevel(level);
}

}  // namespace brightness_tool
