// First boot of the simulated device: what a new device has before anyone
// uses it, the theme colours, the Today wallpaper, empty state values and
// the Start Menu shortcuts of the installed sample programs. Runs once per
// device; later boots keep whatever the user or a test changed.
#pragma once

namespace devshell {

bool IsProvisioned();
void ProvisionDevice();

}  // namespace devshell
