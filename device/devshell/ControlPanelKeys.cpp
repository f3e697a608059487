#include "ControlPanelKeys.h"

#include <windows.h>

#include <string>

#include "platform/Registry.h"

namespace devshell {

namespace {

// The identifying names the applets of sample.cpl and network.cpl answer
// with, and their groups. "Clock" has no key: it is a System applet.
struct AppletGroup {
  const wchar_t* identifyingName;
  DWORD group;
};
constexpr AppletGroup kAppletGroups[] = {
    {L"Owner", 0},
    {L"Sounds", 0},
    {L"Connections", 2},
    {L"Beam", 2},
};

constexpr wchar_t kControlPanel[] = L"ControlPanel";
constexpr wchar_t kGroup[] = L"Group";

}  // namespace

void ProvisionControlPanelKeys() {
  for (const AppletGroup& applet : kAppletGroups) {
    std::wstring key = std::wstring(kControlPanel) + L"\\" + applet.identifyingName;
    platform::RegWriteDword(HKEY_LOCAL_MACHINE, key.c_str(), kGroup, applet.group);
  }
}

}  // namespace devshell
