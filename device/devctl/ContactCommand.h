// devctl.exe: the "contact" command, which adds, removes and lists the
// contacts of the device's contact store.
#pragma once
#include <string>
#include <vector>

namespace devctl {

// The words after "contact"; returns the exit code (0, 1 or 2 as every
// devctl command).
int RunContactCommand(const std::vector<std::wstring>& args);

}  // namespace devctl
