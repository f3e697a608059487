// orlo: the shared shell icons of the tasks.
#include "bar/tasks/TaskIconCache.h"

#include <shellapi.h>

#include <algorithm>

namespace orlo {

namespace {

// The shell's icon of a file: the system image list's icon, with its
// overlay, big or small.
constexpr UINT kShellIconBig = SHGFI_SYSICONINDEX | SHGFI_ICON | SHGFI_OVERLAYINDEX;  // 0x4140
constexpr UINT kShellIconSmall = kShellIconBig | SHGFI_SMALLICON;                     // 0x4141

// The shell's icon of the file, or none.
platform::UniqueIcon FetchShellIcon(const std::wstring& path, ShellIconSize size) {
  SHFILEINFOW info{};
  UINT flags = size == ShellIconSize::kBig ? kShellIconBig : kShellIconSmall;
  if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), flags)) return {};
  return platform::UniqueIcon(info.hIcon);
}

}  // namespace

SharedIcon TaskIconCache::Get(const std::wstring& path, ShellIconSize size) {
  std::lock_guard lock(mutex_);
  Key key(path, size);
  auto found = icons_.find(key);
  if (found != icons_.end())
    if (auto held = found->second.lock()) return SharedIcon(std::move(held));
  platform::UniqueIcon fetched = FetchShellIcon(path, size);
  if (!fetched) return {};
  auto icon = std::make_shared<const platform::UniqueIcon>(std::move(fetched));
  // Only a fetch adds to the map, so it is where icons nobody holds any more
  // are forgotten: the map keeps the icons held and those let go since.
  DropUnheld();
  icons_.insert_or_assign(std::move(key), icon);
  return SharedIcon(std::move(icon));
}

size_t TaskIconCache::HeldCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(
      std::count_if(icons_.begin(), icons_.end(), [](const auto& icon) { return !icon.second.expired(); }));
}

void TaskIconCache::DropUnheld() {
  std::erase_if(icons_, [](const auto& icon) { return icon.second.expired(); });
}

TaskIconCache& TaskIcons() {
  static TaskIconCache cache;
  return cache;
}

}  // namespace orlo
