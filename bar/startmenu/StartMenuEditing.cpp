// orlo: editing the start menu from its list: the context menu with the
// option switches and the commands that add, delete and rename the user's
// own entries, each edit saved to the menu file at once.
#include "bar/commands/CommandButtonRow.h"
#include "bar/core/ModalLoop.h"
#include "bar/core/OwnWindow.h"
#include "common/dialogs/FileBrowserDialog.h"
#include "common/dialogs/SmallDialogs.h"
#include "bar/startmenu/MenuFile.h"
#include "bar/startmenu/StartMenuView.h"
#include "common/OptionBits.h"
#include "common/TextIds.h"
#include "common/lang/LangTable.h"
#include "common/settings/Settings.h"
#include "platform/MessageBox.h"

namespace orlo {

namespace {

// No language file has a text for this.
constexpr wchar_t kNotSaved[] = L"The start menu could not be saved to ";

// The longest name the rename prompt is given.
constexpr size_t kRenameSourceChars = 259;

const std::wstring& Text(int number) { return common::GetLangTable().GetText(number); }

void Append(HMENU menu, UINT id, int text, bool checked) {
  AppendMenuW(menu, MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), id, Text(text).c_str());
}

void AppendSeparator(HMENU menu) { AppendMenuW(menu, MF_SEPARATOR, 0, nullptr); }

// The menu file keeps names between double quotes, so a name holds none.
std::wstring StorableName(std::wstring name) {
  // The reader finds fields by counting quotes, so a quote inside a name would shift all that
  // follow: A"B would read back as the name A with a comma for its command.
  std::erase(name, L'"');
  return name;
}

// The item when it is in the tree; null when it went.
MenuItem* FindInTree(MenuItem& tree, const MenuItem* item) {
  // Compares addresses and never looks into item, so a pointer to an entry already destroyed may
  // be passed.
  if (&tree == item) return &tree;
  for (const auto& child : tree.children)
    if (MenuItem* found = FindInTree(*child, item)) return found;
  return nullptr;
}

int ShowBox(const std::wstring& text, UINT type) {
  // Lives until the box has closed, since the return value is computed before the scope ends.
  const ModalLoopScope box;
  return platform::ShowMessageBox(OwnWindowInFront(), text.c_str(), L"", type);
}

}  // namespace

// The loop starts at 1 because the root, at 0, has the kind FileSystem and yet holds the user's
// entries. Root alone gives true, and so does root with Custom folders below it; one FileSystem,
// ControlPanel or FileFolder level gives false, as its contents are not the user's to edit.
bool StartMenuView::ShowsUserFolder() const {
  if (navigationStack.empty()) return false;
  for (size_t i = 1; i < navigationStack.size(); ++i)
    if (navigationStack[i]->kind != MenuItemKind::Custom) return false;
  return true;
}

// The root shows generated entries beside the user's own, so the kind of the row decides as well:
// the programs folder there is FileSystem and gives null.
MenuItem* StartMenuView::SelectedUserEntry() const {
  if (!ShowsUserFolder() || selection < 0 || selection >= static_cast<int>(rows.size())) return nullptr;
  MenuEntry* row = rows[static_cast<size_t>(selection)];
  // Ruled out before the cast below, which is right only for rows that are MenuItems.
  if (row == backEntry.get()) return nullptr;
  auto* item = static_cast<MenuItem*>(row);
  return item->kind == MenuItemKind::Custom || item->kind == MenuItemKind::FileFolder ? item : nullptr;
}

bool StartMenuView::SelectedRowEditable() const { return SelectedUserEntry() != nullptr; }

platform::UniqueMenu StartMenuView::BuildContextMenu() const {
  const uint32_t options = StartMenuOptions();
  platform::UniqueMenu menu(CreatePopupMenu());
  platform::UniqueMenu view(CreatePopupMenu());
  if (!menu || !view) return {};
  HMENU m = menu.get();
  Append(m, kStartMenuToggleSettings, common::kTextSettingsFolder, options & SMO_SETTINGS);
  // The check mark is the opposite of the option: the text speaks of grouped settings, the bit of
  // flat ones. The background image entry in the view menu is turned round in the same way.
  Append(m, kStartMenuToggleFlatSettings, common::kTextGroupedSettings, !(options & SMO_FLAT_SETTINGS));
  AppendSeparator(m);
  Append(m, kStartMenuToggleRecent, common::kTextRecentPrograms, options & SMO_RECENT);
  Append(m, kStartMenuToggleStartMenuFolder, common::kTextSystemStartMenu, options & SMO_START_MENU_FOLDER);
  Append(m, kStartMenuTogglePrograms, common::kTextProgramsFolder, options & SMO_PROGRAMS);
  if (ShowsUserFolder()) {
    AppendSeparator(m);
    Append(m, kStartMenuAddFolderLink, common::kTextAddFolderLink, false);
    Append(m, kStartMenuAddFolder, common::kTextNewFolder, false);
    Append(m, kStartMenuAddProgram, common::kTextAddProgram, false);
  }
  if (SelectedRowEditable()) {
    AppendSeparator(m);
    Append(m, kStartMenuDelete, common::kTextDelete, false);
    Append(m, kStartMenuRename, common::kTextRename, false);
  }
  AppendSeparator(m);
  HMENU v = view.get();
  Append(v, kStartMenuToggleNoIcons, common::kTextHideIcons, options & SMO_NO_ICONS);
  Append(v, kStartMenuToggleCustomColors, common::kTextUseBackgroundImage,
         !common::GetSettings().GetCustomColorsInMenu());
  AppendSeparator(v);
  Append(v, kStartMenuRefresh, common::kTextRefresh, false);
  // A menu destroys its submenus with it, so view gives up its handle here; keeping it would
  // destroy the submenu twice.
  AppendMenuW(m, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(view.release()),
              Text(common::kTextViewMenu).c_str());
  return menu;
}

void StartMenuView::ShowContextMenu(int x, int y) {
  platform::UniqueMenu menu = BuildContextMenu();
  if (!menu) return;
  POINT at{x, y};
  // The point is given in the window's client coordinates, while TrackPopupMenuEx wants those of
  // the screen.
  if (window) ClientToScreen(window, &at);
  UINT command = 0;
  {
    // Ends with the inner block, before the command runs: the command may close the popup and open
    // dialogs, which must not count as part of this menu's loop.
    const ModalLoopScope menuLoop;
    command = static_cast<UINT>(TrackPopupMenuEx(menu.get(), TPM_RETURNCMD, at.x, at.y, window, nullptr));
  }
  // The command is 0 when the menu was dismissed. RunCommand returns on any number it does not
  // know.
  RunCommand(command);
}

// Flips the bit, so the same command turns the option on and off. The flip comes before Rebuild
// because the tree is built from the options in the settings.
void StartMenuView::ToggleOption(uint32_t bit) {
  common::Settings& settings = common::GetSettings();
  settings.barOptions->startMenu.options ^= bit;
  settings.SaveSettings();
  // Closed before the tree it shows goes.
  ClosePopup();
  Rebuild();
}

void StartMenuView::RunCommand(UINT command) {
  switch (command) {
    case kStartMenuToggleNoIcons:
      return ToggleOption(SMO_NO_ICONS);
    case kStartMenuTogglePrograms:
      return ToggleOption(SMO_PROGRAMS);
    case kStartMenuToggleSettings:
      return ToggleOption(SMO_SETTINGS);
    case kStartMenuToggleStartMenuFolder:
      return ToggleOption(SMO_START_MENU_FOLDER);
    case kStartMenuToggleFlatSettings:
      return ToggleOption(SMO_FLAT_SETTINGS);
    case kStartMenuToggleRecent:
      return ToggleOption(SMO_RECENT);
    case kStartMenuRefresh:
      ClosePopup();
      Rebuild();
      return;
    case kStartMenuToggleCustomColors:
      ClosePopup();
      SwitchCustomColorsInMenu(GetAppearance());
      return;
    case kStartMenuDelete:
      return DeleteSelected();
    case kStartMenuRename:
      return RenameSelected();
  }
  // From here on only the three add commands are left; the check also stops unknown numbers before
  // the popup is closed for nothing.
  if (command != kStartMenuAddFolderLink && command != kStartMenuAddFolder && command != kStartMenuAddProgram) return;
  if (!ShowsUserFolder()) return;
  // The dialogs take the activation, which would close the popup under
  // them: it goes first.
  ClosePopup();
  // Taken after the popup has closed and compared once the dialog returns; && runs the dialog
  // first. A different number means that the menu changed in the meantime, and the choice is
  // dropped.
  const unsigned generation = generation_;
  std::wstring path;
  std::wstring name;
  switch (command) {
    case kStartMenuAddProgram: {
      std::wstring folder;
      if (common::BrowseForFile(OwnWindowInFront(), folder, path) && generation == generation_)
        AddMenuEntry(path, false, MenuItemKind::Custom, true);
      break;
    }
    case kStartMenuAddFolder:
      if (common::AskName(OwnWindowInFront(), name) && generation == generation_)
        AddMenuEntry(name, true, MenuItemKind::Custom, false);
      break;
    case kStartMenuAddFolderLink:
      if (common::BrowseForFolder(OwnWindowInFront(), path) && generation == generation_)
        AddMenuEntry(path, true, MenuItemKind::FileFolder, true);
      break;
  }
}

// Serves all three add commands. With askName the path only supplies the suggested name; without
// it the path is itself the name, as for a new folder. The item is finished, with text, size and
// icon, before it enters the tree, so the icon loaders are paused only for the insertion.
void StartMenuView::AddMenuEntry(const std::wstring& path, bool isFolder, MenuItemKind kind, bool askName) {
  MenuItem* folder = ShowsUserFolder() ? ShownFolder() : nullptr;
  if (!folder) return;
  const unsigned generation = generation_;
  std::wstring name = path;
  if (askName) {
    name = common::ShellDisplayName(path);
    // The prompt runs while folder is held as a plain pointer. If the generation changed, that
    // folder may be gone, so the function returns before using it.
    if (!common::AskName(OwnWindowInFront(), name) || generation != generation_) return;
  }
  auto item = std::make_unique<MenuItem>(StorableName(name), isFolder, kind);
  // Must be set before FillIcon, which finds a program's icon by its command.
  item->command = path;
  MeasureRow(*item);
  if (!NoIcons()) FillIcon(*item, BigMenuIcons());
  // Loaders write icons from their own threads, and an insertion can move the array of children
  // they work on. They are stopped before the tree changes and started again in AfterEdit.
  const std::vector<const MenuItem*> paused = PauseIconWorkers();
  AddChild(*folder, std::move(item), true);
  AfterEdit(*folder, paused);
}

// The question, the row number and the generation are all taken before the popup closes.
// Afterwards entry is only compared as an address until the checks have shown that it still stands
// in the same row.
void StartMenuView::DeleteSelected() {
  MenuItem* entry = SelectedUserEntry();
  if (!entry) return;
  const std::wstring question = Text(common::kTextDelete) + L" \"" + entry->text + L"\"?";
  const int selected = selection;
  const unsigned generation = generation_;
  ClosePopup();
  if (ShowBox(question, MB_YESNO) != IDYES) return;
  // The rows may have changed while the question was up.
  if (generation != generation_ || selected < 0 || selected >= static_cast<int>(rows.size()) ||
      rows[static_cast<size_t>(selected)] != entry)
    return;
  MenuItem* folder = ShownFolder();
  // Below the root, row 0 is the way back and has no child behind it: row 3 there is child 2,
  // while in the root it is child 3. The next line makes sure that the child found is really the
  // entry, before anything is destroyed.
  const size_t index = static_cast<size_t>(navigationStack.size() > 1 ? selected - 1 : selected);
  if (folder->Child(index) != entry) return;
  const std::vector<const MenuItem*> paused = PauseIconWorkers();
  // Destroys the entry and its whole subtree; the pointer must not be followed after this.
  RemoveChild(*folder, index);
  AfterEdit(*folder, paused);
}

// Changes the text of the existing item, so its command, icon and children stay. As in
// AddMenuEntry, a changed generation after the prompt means that entry and folder may no longer
// exist.
void StartMenuView::RenameSelected() {
  MenuItem* entry = SelectedUserEntry();
  MenuItem* folder = ShownFolder();
  if (!entry) return;
  ClosePopup();
  const unsigned generation = generation_;
  std::wstring name = entry->text.substr(0, kRenameSourceChars);
  if (!common::AskName(OwnWindowInFront(), name) || generation != generation_) return;
  // Held over the change of text as over an insertion, so that no loader works in the tree
  // meanwhile.
  const std::vector<const MenuItem*> paused = PauseIconWorkers();
  entry->text = StorableName(name);
  MeasureRow(*entry);
  AfterEdit(*folder, paused);
}

// Stops the icon loaders and returns the folders they were working on, for AfterEdit to start
// again. The folders are noted before the stop, while workers_ still lists the loaders. Each call
// needs an AfterEdit after the change, or those folders get no more icons from them.
std::vector<const MenuItem*> StartMenuView::PauseIconWorkers() {
  ReapIconWorkers();
  std::vector<const MenuItem*> folders;
  for (const auto& worker : workers_) folders.push_back(worker->Folder());
  StopIconWorkers();
  return folders;
}

// The last step of every edit: shows the folder again if it is the one on view, restarts the
// loaders and writes the file. When writing fails the edit stays in the tree and the user is told
// which file was not written.
void StartMenuView::AfterEdit(MenuItem& folder, const std::vector<const MenuItem*>& paused) {
  if (&folder == ShownFolder()) ShowFolder(folder);
  // Loaders that were stopped go on, unless their folder went with the edit.
  for (const MenuItem* stopped : paused)
    if (MenuItem* still = FindInTree(*root, stopped)) StartIconWorker(*still);
  StartIconWorker(folder);
  if (!SaveMenuFile(*root)) ShowBox(kNotSaved + MenuFilePath() + L".", MB_OK | MB_ICONERROR);
}

}  // namespace orlo
