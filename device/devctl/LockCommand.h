// devctl.exe: "lock", "unlock" and "locked": lock or unlock the device as
// its lock key and unlock taps do, and print whether it is locked.
#pragma once
#include <string>
#include <vector>

namespace devctl {

// The command word and the words after it; returns the exit code (0, 1 or
// 2 as every devctl command).
int RunLockCommand(const std::wstring& command, const std::vector<std::wstring>& args);

}  // namespace devctl
