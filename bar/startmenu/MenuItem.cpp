// orlo: start-menu entries, sorted insertion, starting and icons.
#include "bar/startmenu/MenuItem.h"

#include <shellapi.h>

#include "common/OptionBits.h"
#include "common/settings/Settings.h"
#include "platform/ShellRun.h"
#include "platform/Shortcut.h"
#include "platform/SpecialFolders.h"

namespace orlo {

namespace {

// Counts up in the constructor and down in the destructor. Relaxed order is enough, because no
// other data is published through the count.
std::atomic<long> g_itemsAlive{0};

// The shell's icon of a path, with its overlay, big or small.
constexpr UINT kShellIconBig = SHGFI_ICON | SHGFI_OVERLAYINDEX;  // 0x140
constexpr UINT kShellIconSmall = kShellIconBig | SHGFI_SMALLICON; // 0x141

HICON ShellIcon(const std::wstring& path, bool big) {
  return platform::ShellFileIcon(path, big ? kShellIconBig : kShellIconSmall);
}

// Ordinal comparison by code units, as the menu sorts.
int CompareNames(const std::wstring& a, const std::wstring& b) { return a.compare(b); }

// Walks the children from the front and stops at the first one the new child must precede; this
// holds only while the children are already in menu order. With folders Games, Tools and then
// programs Calc, Notes, a folder Office stops at Tools and gets 1. A program Calc passes both
// folders and stops at its equal, so it gets 2. The comparison is by code unit, so "Zoo" comes
// before "apple".
size_t SortedPosition(const MenuItem& parent, const MenuItem& child) {
  const bool folder = child.IsFolder();
  size_t i = 0;
  for (; i < parent.children.size(); ++i) {
    const MenuItem& existing = *parent.children[i];
    if (folder) {
      if (!existing.IsFolder() || CompareNames(existing.text, child.text) >= 0) break;
    } else if (!existing.IsFolder() && CompareNames(existing.text, child.text) >= 0) {
      break;
    }
  }
  return i;
}

}  // namespace

MenuItem::MenuItem(std::wstring text_, bool isFolder_, MenuItemKind kind_)
    : MenuEntry(nullptr, std::move(text_)), isFolder(isFolder_), kind(kind_) {
  g_itemsAlive.fetch_add(1, std::memory_order_relaxed);
}

MenuItem::~MenuItem() { g_itemsAlive.fetch_sub(1, std::memory_order_relaxed); }

long MenuItemsAlive() { return g_itemsAlive.load(std::memory_order_relaxed); }

// Null is a normal result: with multithreading on it means that no icon has been set yet, and
// otherwise that the load gave none. A failed load is not remembered, so the next call tries
// again.
HICON MenuItem::GetDrawingIcon() {
  // With multithreading the icon loader gives the entry its icon; loading it
  // here as well could give it two at once.
  if (!HasIcon() && !common::GetSettings().GetMultiThreading()) LoadIcon(*this);
  return HasIcon() ? icon.get() : nullptr;
}

void MenuItem::MeasureTree() {
  MeasureRow(*this);
  for (auto& child : children) child->MeasureTree();
}

// The flag goes down before the old icon is destroyed and comes up only after the new one is
// stored. The release store pairs with the acquire load in HasIcon, so a thread that sees true
// also sees the stored handle. A null icon leaves the flag down.
void MenuItem::SetIcon(HICON newIcon) {
  iconSet.store(false, std::memory_order_release);
  icon.reset(newIcon);
  if (newIcon) iconSet.store(true, std::memory_order_release);
}

MenuItem* AddChild(MenuItem& parent, std::unique_ptr<MenuItem> child, bool sorted) {
  if (!child) return nullptr;
  // Taken before the move empties child. The pointer stays good when the vector grows, since only
  // the unique_ptrs move and not the items.
  MenuItem* placed = child.get();
  const size_t at = sorted ? SortedPosition(parent, *child) : parent.children.size();
  parent.children.insert(parent.children.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
  parent.isFolder = true;
  return placed;
}

// Leaves isFolder of the parent as it is, so a folder whose last child goes is still a folder.
bool RemoveChild(MenuItem& parent, size_t index) {
  if (index >= parent.children.size()) return false;
  parent.children.erase(parent.children.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

std::wstring ControlPanelHostPath() {
  std::wstring windows = platform::SpecialFolderPath(platform::kFolderWindows);
  // Without a path from the system the result is "\Windows\ctlpnl.exe".
  if (windows.empty()) windows = L"\\Windows";
  return windows + L"\\ctlpnl.exe";
}

// An index of -1, the default, stands for the settings folder itself. For an applet with the
// command "\Windows\main.cpl" and index 3 the result is "\Windows\main.cpl, 3".
std::wstring AppletCommandLine(const MenuItem& item) {
  if (item.appletIndex == -1) return L"cplmain.cpl";
  return item.command.value_or(L"") + L", " + std::to_wstring(item.appletIndex);
}

bool Launch(const MenuItem& item) {
  switch (item.kind) {
    case MenuItemKind::FileSystem:
    case MenuItemKind::Custom:
      return platform::ShellRun(item.command.value_or(L""), item.parameters.value_or(L""), 0);
    case MenuItemKind::ControlPanel: {
      const std::wstring host = ControlPanelHostPath();
      // The arguments alone, the program named apart, as the device passes
      // them.
      std::wstring commandLine = AppletCommandLine(item);
      STARTUPINFOW startup{};
      startup.cb = sizeof(startup);
      PROCESS_INFORMATION started{};
      // CreateProcessW may write into its command line, so it gets the buffer of a local string
      // and not a constant one.
      if (!CreateProcessW(host.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                          nullptr, &startup, &started))
        return false;
      // The started program runs on without these handles; keeping them would leak two per launch.
      CloseHandle(started.hThread);
      CloseHandle(started.hProcess);
      return true;
    }
    case MenuItemKind::FileFolder:
      return false;
  }
  return false;
}

bool BigMenuIcons() { return (common::GetSettings().barOptions->Options & kOptionBigMenuIcons) != 0; }

void LoadIcon(MenuItem& item) { LoadIcon(item, BigMenuIcons()); }

void LoadIcon(MenuItem& item, bool big) {
  // An applet's command names its .cpl file and not its own picture, so applets are passed over
  // here.
  if (item.HasIcon() || item.kind == MenuItemKind::ControlPanel) return;
  if (HICON icon = ShellIcon(item.command.value_or(L""), big)) item.SetIcon(icon);
}

HICON MakeFolderIcon(bool big) { return ShellIcon(platform::SpecialFolderPath(platform::kFolderPrograms), big); }

// A Custom or FileFolder folder gets the common folder icon, whatever its command says. A
// FileSystem folder goes to LoadIcon, which asks the shell about its own path. An applet that has
// no icon still has none afterwards.
void FillIcon(MenuItem& item, bool big) {
  if (item.HasIcon()) return;
  if (item.IsFolder() && item.kind != MenuItemKind::FileSystem) {
    item.SetIcon(MakeFolderIcon(big));
  } else {
    LoadIcon(item, big);
  }
}

}  // namespace orlo
