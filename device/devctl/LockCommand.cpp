/*
 * Reads the lock state from the registry, or posts a lock or unlock message to the device shell's
 * window. Posting does not wait, so exit code 0 means that the request was queued, not that the
 * state has changed.
 */
#include "LockCommand.h"

#include <windows.h>

#include <cstdio>

#include "platform/DeviceState.h"
#include "platform/Registry.h"

namespace devctl {

int RunLockCommand(const std::wstring& command, const std::vector<std::wstring>& args) {
  namespace state = platform::state;
  if (!args.empty()) {
    std::fprintf(stderr, "devctl: %ls takes no arguments\n", command.c_str());
    return 2;
  }
  if (command == L"locked") {
    // A missing value counts as unlocked.
    const DWORD locked = platform::RegReadDword(HKEY_LOCAL_MACHINE, state::kDevicePower, state::kLocked).value_or(0);
    std::printf("%s\n", locked ? "locked" : "unlocked");
    return 0;
  }
  HWND control = FindWindowW(state::kDeviceControlClass, nullptr);
  if (!control) {
    std::fputs("devctl: the device shell is not running\n", stderr);
    return 1;
  }
  return PostMessageW(control, command == L"lock" ? state::kMsgLock : state::kMsgUnlock, 0, 0) ? 0 : 1;
}

}  // namespace devctl
