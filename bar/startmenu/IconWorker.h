// orlo: loading the icons of one folder's entries on a thread of its own,
// so a folder of many programs opens at once and its icons follow. The
// worker only ever gives entries that have no icon one; it never adds or
// removes entries. Its owner cancels and waits for it before any entry it
// was given goes (a rebuild of the tree in particular).
#pragma once
#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "bar/startmenu/MenuItem.h"
#include "platform/Handles.h"

namespace orlo {

class IconWorker {
 public:
  // Whether a worker is worth starting for the folder: it has entries and
  // its last one has no icon yet.
  static bool Wanted(const MenuItem& folder);

  // Starts loading the icons of the folder's entries as they are now; when
  // done the worker invalidates rect of window (null: nothing to repaint).
  // Null when the thread could not be started.
  static std::unique_ptr<IconWorker> Start(const MenuItem& folder, HWND window, const RECT& rect, bool bigIcons);

  // The window to repaint when done, for a worker started before the list
  // was shown (its whole client area is repainted then).
  void RepaintWhenDone(HWND window) {
    window_.store(window);
    wholeWindow_.store(true);
  }
  const MenuItem* Folder() const { return folder_; }

  // Cancels and waits.
  ~IconWorker();
  IconWorker(const IconWorker&) = delete;
  IconWorker& operator=(const IconWorker&) = delete;

  // Asks the worker to stop after the entry it is on.
  void Cancel() { cancelled_.store(true); }
  // Waits until the thread has ended.
  void Wait();
  bool Finished() const { return finished_.load(); }

  // How many workers' threads are running in the process now.
  static long Running();

 private:
  // What the worker needs of an entry, taken on the owner's thread when it
  // starts, so the thread never reads the tree's lists while they change.
  struct Job {
    MenuItem* item;
    bool ownFolder;  // a folder that gets the menu's folder icon
  };

  IconWorker() = default;
  static DWORD WINAPI ThreadMain(void* self);
  void Run();

  std::vector<Job> jobs_;
  const MenuItem* folder_ = nullptr;
  std::atomic<HWND> window_{nullptr};
  std::atomic<bool> wholeWindow_{false};
  RECT rect_{};
  bool bigIcons_ = false;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> finished_{false};
  platform::UniqueHandle thread_;
};

// The priority the worker runs at: the lowest but one.
inline constexpr int kIconWorkerPriority = THREAD_PRIORITY_LOWEST;

}  // namespace orlo
