// orlo: the device's control-panel applets as start-menu entries. Every
// control-panel file (.cpl) of the Windows folder is asked through its
// CPlApplet entry for its applets; each becomes an entry that starts it
// through the control-panel host. Grouped, an applet goes into the group
// folder its settings group names (HKEY_LOCAL_MACHINE\ControlPanel).
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "bar/startmenu/MenuItem.h"

namespace orlo {

// One subkey of HKEY_LOCAL_MACHINE\ControlPanel with a REG_DWORD "Group".
struct AppletGroup {
  std::wstring name;  // at most 63 units; longer names are cut
  DWORD group = 0;
};

std::vector<AppletGroup> ReadAppletGroups();

// The group number for an applet's identifying name: its key's, or 1 (the
// system group) without a name or a key.
DWORD GroupOf(const std::vector<AppletGroup>& groups, const std::wstring& identifyingName);

struct AppletOptions {
  bool withIcons = true;
  // The applets go into the folder's first children by their group number;
  // a number beyond them puts the applet into the folder itself.
  bool grouped = true;
  bool bigIcons = false;
};

// Adds every applet of every control-panel file in the Windows folder to
// the folder (sorted). window is the applets' owner window.
void EnumerateApplets(HWND window, MenuItem& folder, const AppletOptions& options);
// The same over the control-panel files of one folder.
void EnumerateAppletsIn(const std::wstring& windowsFolder, HWND window, MenuItem& folder,
                        const AppletOptions& options);

// An icon of the small-icon size stretched from the list's image at index
// (its mask and colour separately); null on failure.
HICON SmallAppletIcon(HIMAGELIST list, int index);

}  // namespace orlo
