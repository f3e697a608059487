// orlo: building the start menu's tree: the user's entries from the menu
// file, and by the StartMenu options the generated settings folder, the
// contents of the system's Start Menu folder and the programs folder.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "bar/startmenu/MenuItem.h"

namespace orlo {

// The root's name, which also names its section of the menu file.
inline constexpr wchar_t kRootName[] = L"Start Menu";
inline constexpr wchar_t kBackEntryName[] = L". .";

struct MenuSources {
  uint32_t options = 0;            // the StartMenu options
  std::wstring menuFile;           // DefaultStartMenu.txt
  std::wstring startMenuFolder;    // special folder 11
  std::wstring programsFolder;     // special folder 2
  std::wstring settingsName;       // language text 22
  std::wstring programsName;       // language text 23
};

// From the settings, the language and the special folders of the device.
MenuSources CurrentMenuSources();

std::unique_ptr<MenuItem> BuildRoot(const MenuSources& sources);
// The same from the current sources.
std::unique_ptr<MenuItem> BuildRoot();

// The StartMenu options of the settings.
uint32_t StartMenuOptions();

}  // namespace orlo
