// orlo: one entry of the start menu's tree (a program, a folder, a
// control-panel applet), the tree's editing operations and starting an
// entry.
#pragma once
#include <windows.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bar/popup/MenuEntry.h"

namespace orlo {

enum class MenuItemKind : int {
  FileSystem = 0,   // listed from disk; files start through the shell
  ControlPanel = 1, // the settings folder and its applets
  Custom = 2,       // the user's own entries (the menu file)
  FileFolder = 3,   // a link to a folder of the file system (the menu file)
};

class MenuItem : public MenuEntry {
 public:
  MenuItem(std::wstring text, bool isFolder, MenuItemKind kind);
  // Destroys the children, icon, text, command and parameters.
  ~MenuItem() override;

  // The icon to draw: the shell's icon of the command, loaded on first use
  // when multithreading is off (control-panel applets keep the one they
  // were given).
  HICON GetDrawingIcon() override;
  // Measures the entry and its whole subtree again (a new font or icon size).
  virtual void MeasureTree();

  // A folder when it has a child or was made as one.
  bool IsFolder() const { return isFolder || !children.empty(); }
  size_t ChildCount() const { return children.size(); }
  MenuItem* Child(size_t index) const { return index < children.size() ? children[index].get() : nullptr; }
  // Whether an icon is present; safe to ask while the icon loader fills it.
  bool HasIcon() const { return iconSet.load(std::memory_order_acquire); }
  // Gives the entry an icon (any earlier one is destroyed).
  void SetIcon(HICON newIcon);

  bool isFolder;
  std::vector<std::unique_ptr<MenuItem>> children;
  MenuItemKind kind;
  int appletIndex = -1;
  std::optional<std::wstring> parameters;
  // Set once the icon field holds an icon; the icon loader writes icons
  // from its own thread, and the drawing reads this first.
  std::atomic<bool> iconSet{false};
};

// Appends the child, or with sorted inserts it where the menu keeps it:
// folders first, each group in ascending order of code units, an equal
// name before the existing one. The parent becomes a folder. Returns the
// child as placed.
MenuItem* AddChild(MenuItem& parent, std::unique_ptr<MenuItem> child, bool sorted);
// Removes and destroys the child at index; later children move up. False
// for an index out of range.
bool RemoveChild(MenuItem& parent, size_t index);

// Starts the entry: files and the user's programs through the shell with
// their parameters, applets through the control-panel host; folders do
// nothing. False when nothing was started (never reported to the user).
bool Launch(const MenuItem& item);
// The command line the control-panel host gets for an applet.
std::wstring AppletCommandLine(const MenuItem& item);
// The control-panel host in the device's Windows folder.
std::wstring ControlPanelHostPath();

// The shell's icon of the item's command when it has none yet (not for
// applets, which get theirs from the applet). Big icons by the bar's option;
// the icon loader's thread names the size it was started with, since it
// never reads the settings. (The system's headers make the name LoadIconW
// wherever they are included; the orlo namespace keeps it apart.)
void LoadIcon(MenuItem& item);
void LoadIcon(MenuItem& item, bool big);
// The icon the menu gives folders of its own (all but file-system ones):
// the shell's icon of the programs folder. A new icon each call; null
// when the shell has none.
HICON MakeFolderIcon(bool big);
// The icon an entry without one gets: the folder icon for folders that are
// not file-system folders, else LoadIcon.
void FillIcon(MenuItem& item, bool big);

// Whether menus use big icons (the general options).
bool BigMenuIcons();

// How many MenuItem records exist in the process now (for leak checks).
long MenuItemsAlive();

}  // namespace orlo
