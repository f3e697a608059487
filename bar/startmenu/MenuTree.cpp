// orlo: building the start menu's tree.
#include "bar/startmenu/MenuTree.h"

#include "bar/startmenu/FolderListing.h"
#include "bar/startmenu/MenuFile.h"
#include "common/OptionBits.h"
#include "common/TextIds.h"
#include "common/lang/LangTable.h"
#include "common/settings/Settings.h"
#include "platform/SpecialFolders.h"

namespace orlo {

uint32_t StartMenuOptions() { return common::GetSettings().barOptions->startMenu.options; }

// Keeps nothing between calls: options, language texts and folder paths are read again, so an
// option changed in memory counts at the next BuildRoot.
MenuSources CurrentMenuSources() {
  MenuSources sources;
  sources.options = StartMenuOptions();
  sources.menuFile = MenuFilePath();
  sources.startMenuFolder = platform::SpecialFolderPath(platform::kFolderStartMenu);
  sources.programsFolder = platform::SpecialFolderPath(platform::kFolderPrograms);
  const common::LangTable& texts = common::GetLangTable();
  sources.settingsName = texts.GetText(common::kTextSettingsFolder);
  sources.programsName = texts.GetText(common::kTextProgramsFolder);
  return sources;
}

// The order of the steps shows in the menu. A sorted insert puts an equal name before the existing
// one, so a generated settings or programs folder stands above a user's folder of the same name.
std::unique_ptr<MenuItem> BuildRoot(const MenuSources& sources) {
  auto root = std::make_unique<MenuItem>(kRootName, false, MenuItemKind::FileSystem);
  // The result is ignored on purpose of the build: without a readable menu file the root simply
  // holds the generated entries alone.
  LoadMenuFile(*root, sources.menuFile);
  if (sources.options & SMO_SETTINGS)
    AddChild(*root, std::make_unique<MenuItem>(sources.settingsName, true, MenuItemKind::ControlPanel), true);
  if ((sources.options & SMO_START_MENU_FOLDER) && !sources.startMenuFolder.empty())
    ListFolder(*root, sources.startMenuFolder, &sources.programsFolder);
  if (sources.options & SMO_PROGRAMS) {
    auto programs = std::make_unique<MenuItem>(sources.programsName, true, MenuItemKind::FileSystem);
    // Only the path is recorded; the folder has no children yet when the root is returned.
    programs->command = sources.programsFolder;
    AddChild(*root, std::move(programs), true);
  }
  return root;
}

std::unique_ptr<MenuItem> BuildRoot() { return BuildRoot(CurrentMenuSources()); }

}  // namespace orlo
