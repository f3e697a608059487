// First boot: the settings groups of the device's control-panel applets,
// HKEY_LOCAL_MACHINE\ControlPanel\<identifying name> with a REG_DWORD
// "Group" (0 Personal, 1 System, 2 Connections). An applet without a key is
// listed with the System ones.
#pragma once

namespace devshell {

void ProvisionControlPanelKeys();

}  // namespace devshell
