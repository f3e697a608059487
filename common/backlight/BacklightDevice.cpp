/*
 * Carries a level to the device, or back from it, by registry, driver, display escape or physical
 * memory. The operations are independent of each other, and the caller picks the one that suits
 * the device. Apart from BacklightDriver, which holds its handle for its lifetime, each opens what
 * it needs and releases it before returning. Failures come back as false, -1 or 0, or are silent
 * in StoreRegisterLevel.
 */
#include "common/backlight/BacklightDevice.h"

#include <cstring>

#include "platform/BacklightHardware.h"
#include "platform/DeviceDriver.h"
#include "platform/DisplayEscape.h"
#include "platform/Handles.h"
#include "platform/PhysicalMemory.h"

namespace common {

namespace {

constexpr REGSAM kLevelAccess = 0xF003F;

void SignalBacklightChange() {
  // CreateEventW opens the event when one of that name already exists, so a listener waiting on it
  // is the one woken. The event resets itself after releasing one waiter.
  platform::UniqueHandle event(CreateEventW(nullptr, FALSE, FALSE, platform::kBacklightChangeEventName));
  if (event) SetEvent(event.get());
}

}  // namespace

bool WriteRegistryLevel(HKEY root, const std::wstring& subkey, const std::wstring& valueName, DWORD level) {
  HKEY opened = nullptr;
  if (RegCreateKeyExW(root, subkey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) !=
      ERROR_SUCCESS)
    return false;
  platform::UniqueKey key(opened);
  if (RegSetValueExW(key.get(), valueName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&level),
                     sizeof(level)) != ERROR_SUCCESS)
    return false;
  // The key is closed before the event is set, so whoever wakes up finds the value written and
  // this handle gone.
  key.reset();
  SignalBacklightChange();
  return true;
}

int ReadRegistryLevel(HKEY root, const std::wstring& subkey, const std::wstring& valueName) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root, subkey.c_str(), 0, kLevelAccess, &opened) != ERROR_SUCCESS) return -1;
  platform::UniqueKey key(opened);
  // The size limits the read to four bytes: a longer value makes the query fail and gives -1. A
  // stored 0xFFFFFFFF also comes back as -1, so callers cannot tell it from a failure.
  DWORD value = 0, size = sizeof(value);
  if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) !=
      ERROR_SUCCESS)
    return -1;
  return static_cast<int>(value);
}

// A failed opening does not throw; it leaves INVALID_HANDLE_VALUE in handle_, and both send
// methods then return false without calling the driver.
BacklightDriver::BacklightDriver()
    : handle_(platform::OpenDeviceDriver(platform::kBacklightDriverName, GENERIC_READ | GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING)) {}

BacklightDriver::~BacklightDriver() { platform::CloseDeviceDriver(handle_); }

bool BacklightDriver::SendVendorLevel(DWORD level) {
  // Only the low byte of the level is sent, so 300 (0x12C) would arrive as 44 (0x2C).
  DWORD input[2] = {platform::kBacklightDriverSetLevel, level & 0xFF};
  return open() &&
         platform::DriverIoControl(handle_, platform::kBacklightVendorCode, input, sizeof(input), nullptr, 0, nullptr);
}

bool BacklightDriver::SendLevel(DWORD code, DWORD level) {
  if (!open()) return false;
  DWORD word = level;
  platform::DriverIoControl(handle_, code, nullptr, 0, &word, sizeof(word), nullptr);
  // This second call alone decides the result; that of the query before it is dropped.
  return platform::DriverIoControl(handle_, code, &word, sizeof(word), nullptr, 0, nullptr);
}

bool SendEscapeLevel(DWORD value) {
  platform::WindowDc screen(nullptr);
  DWORD input[2] = {platform::kBacklightEscapeSetLevel, value};
  DWORD output = 0;
  // ExtEscape style results are positive on success, 0 when the escape is not supported and
  // negative on an error, hence the test for more than 0.
  return platform::DisplayExtEscape(screen.get(), platform::kBacklightEscape, sizeof(input), input, sizeof(output),
                                    &output) > 0;
}

void StoreRegisterLevel(DWORD address, DWORD value) {
  void* mapped = platform::MapPhysicalMemory(address, sizeof(DWORD), false);
  if (!mapped) return;
  std::memcpy(mapped, &value, sizeof(value));
  platform::UnmapPhysicalMemory(mapped, sizeof(DWORD));
}

DWORD ReadRegisterLevel(DWORD address) {
  void* mapped = platform::MapPhysicalMemory(address, sizeof(DWORD), false);
  // A failed mapping reads as 0, the same as a register that holds 0.
  if (!mapped) return 0;
  DWORD value = 0;
  std::memcpy(&value, mapped, sizeof(value));
  platform::UnmapPhysicalMemory(mapped, sizeof(DWORD));
  return value;
}

}  // namespace common
