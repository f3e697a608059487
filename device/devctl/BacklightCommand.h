// devctl.exe: the "backlight" command, which shows what the device's
// backlight interfaces last received and puts the vendor library on the
// device or takes it away.
#pragma once
#include <string>
#include <vector>

namespace devctl {

// The words after "backlight"; returns the exit code (0, 1 or 2 as every
// devctl command).
int RunBacklightCommand(const std::vector<std::wstring>& args);

}  // namespace devctl
