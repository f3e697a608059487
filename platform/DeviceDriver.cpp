#include "DeviceDriver.h"

#include <mutex>
#include <set>

#include "BacklightHardware.h"
#include "Registry.h"

namespace platform {

namespace {

// The handles of the simulated backlight driver open in this process. Each
// is an event of its own, so that it is a real handle that closes.
std::mutex g_lock;
std::set<HANDLE> g_backlightHandles;

bool IsBacklightHandle(HANDLE h) {
  std::lock_guard<std::mutex> hold(g_lock);
  return g_backlightHandles.count(h) != 0;
}

bool Refuse(DWORD error) {
  SetLastError(error);
  return false;
}

DWORD Word(const void* data, int index) { return static_cast<const DWORD*>(data)[index]; }

// The backlight driver takes a level in two forms: its vendor code with
// {2, level}, or any other code with the level as a 4-byte input. A call of
// any code with only a 4-byte output is a query that starts a level change;
// the driver counts it and writes nothing back.
bool BacklightIoControl(DWORD code, const void* input, DWORD inputSize, void* output, DWORD outputSize,
                        DWORD* returned) {
  if (returned) *returned = 0;
  CountBacklightCall(backlight::kDriverCalls);
  if (code == 0) return Refuse(ERROR_INVALID_PARAMETER);
  if (code == kBacklightVendorCode) {
    if (!input || inputSize < 8 || Word(input, 0) != kBacklightDriverSetLevel)
      return Refuse(ERROR_INVALID_PARAMETER);
    RegWriteDword(HKEY_LOCAL_MACHINE, backlight::kKey, backlight::kDriverCode, code);
    RecordBacklightValue(backlight::kDriverLevel, Word(input, 1));
    return true;
  }
  if (!input && output && outputSize >= 4) return true;
  if (input && inputSize >= 4 && !output) {
    RegWriteDword(HKEY_LOCAL_MACHINE, backlight::kKey, backlight::kDriverCode, code);
    RecordBacklightValue(backlight::kDriverLevel, Word(input, 0));
    return true;
  }
  return Refuse(ERROR_INVALID_PARAMETER);
}

}  // namespace

HANDLE OpenDeviceDriver(const wchar_t* name, DWORD access, DWORD share, DWORD disposition) {
  if (name && _wcsicmp(name, kBacklightDriverName) == 0) {
    if (RegReadDword(HKEY_LOCAL_MACHINE, backlight::kKey, backlight::kDriverPresent).value_or(1) == 0 ||
        disposition != OPEN_EXISTING) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return INVALID_HANDLE_VALUE;
    }
    HANDLE h = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!h) return INVALID_HANDLE_VALUE;
    std::lock_guard<std::mutex> hold(g_lock);
    g_backlightHandles.insert(h);
    return h;
  }
  return CreateFileW(name, access, share, nullptr, disposition, 0, nullptr);
}

bool DriverIoControl(HANDLE driver, DWORD code, const void* input, DWORD inputSize, void* output,
                     DWORD outputSize, DWORD* returned) {
  if (driver == INVALID_HANDLE_VALUE || !driver) return Refuse(ERROR_INVALID_HANDLE);
  if (IsBacklightHandle(driver)) return BacklightIoControl(code, input, inputSize, output, outputSize, returned);
  DWORD done = 0;
  bool ok = DeviceIoControl(driver, code, const_cast<void*>(input), inputSize, output, outputSize, &done, nullptr);
  if (returned) *returned = done;
  return ok;
}

void CloseDeviceDriver(HANDLE driver) {
  if (driver == INVALID_HANDLE_VALUE || !driver) return;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    g_backlightHandles.erase(driver);
  }
  CloseHandle(driver);
}

}  // namespace platform
