// devctl.exe: the "memory" command, which prints or sets the device's
// program memory (what the platform's memory status call reports).
#pragma once
#include <string>
#include <vector>

namespace devctl {

// The words after "memory": none prints "total KB\nfree KB"; FREE_KB
// [TOTAL_KB] sets them. Returns the exit code (0, 1 or 2 as every devctl
// command).
int RunMemoryCommand(const std::vector<std::wstring>& args);

}  // namespace devctl
