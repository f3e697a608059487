// orlo: the shell icons of the tasks, fetched once per icon file and size
// and shared by every task that shows them. A program with many windows
// holds one big and one small icon, not one per window; the icon is
// destroyed when the last task holding it lets it go.
#pragma once
#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/Handles.h"

namespace orlo {

// One icon held by any number of tasks. Empty when the file gave none.
class SharedIcon {
 public:
  SharedIcon() = default;
  explicit SharedIcon(std::shared_ptr<const platform::UniqueIcon> icon) : icon_(std::move(icon)) {}

  HICON get() const noexcept { return icon_ ? icon_->get() : nullptr; }
  explicit operator bool() const noexcept { return get() != nullptr; }
  void reset() noexcept { icon_.reset(); }

 private:
  std::shared_ptr<const platform::UniqueIcon> icon_;
};

enum class ShellIconSize { kBig, kSmall };

// The shell's icons of files, keyed by the file's path and the size. The
// cache only remembers icons that some task still holds: a file whose
// icon nobody holds is asked again, and a file that gave no icon is asked
// again each time (it may have one later, as a shortcut made meanwhile).
class TaskIconCache {
 public:
  // The shell's icon of the file; the one already held when there is one.
  SharedIcon Get(const std::wstring& path, ShellIconSize size);
  // Icons held by tasks now (for tests and reports).
  size_t HeldCount() const;

 private:
  using Key = std::pair<std::wstring, ShellIconSize>;
  void DropUnheld();

  mutable std::mutex mutex_;
  std::map<Key, std::weak_ptr<const platform::UniqueIcon>> icons_;
};

// The process's cache, shared by the task panel's list and every list
// made on request.
TaskIconCache& TaskIcons();

}  // namespace orlo
