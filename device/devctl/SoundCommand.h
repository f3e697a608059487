// devctl.exe: the "volume" and "mode" commands, which show and set the
// device's master and ring volumes and its sound mode.
#pragma once
#include <string>
#include <vector>

namespace devctl {

// The words after "volume" / "mode"; return the exit code (0, 1 or 2 as
// every devctl command).
int RunVolumeCommand(const std::vector<std::wstring>& args);
int RunModeCommand(const std::vector<std::wstring>& args);

}  // namespace devctl
