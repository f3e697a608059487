#include "FileChange.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/Handles.h"
#include "platform/SpecialFolders.h"

namespace platform {

namespace {

constexpr int kFolderDocuments = 5;
constexpr int kFolderProgramFiles = 0x26;
constexpr wchar_t kProgramFolderName[] = L"ZovoDad";
constexpr DWORD kWatchBufferBytes = 32 * 1024;
constexpr DWORD kWatchFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME;
// More folders than a device's user folders ever hold: a bound for a tree
// that turns out to be far larger.
constexpr size_t kMaxFolders = 2000;

// A folder that is a link to somewhere else (Wine shows the host's symbolic
// links so): it is watched for its own entries only, never descended into.
bool IsLink(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::wstring Lower(std::wstring text) {
  if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

std::wstring Join(const std::wstring& folder, const std::wstring& name) {
  if (!folder.empty() && folder.back() == L'\\') return folder + name;
  return folder + L'\\' + name;
}

std::wstring TrimSlash(std::wstring path) {
  while (path.size() > 3 && path.back() == L'\\') path.pop_back();
  return path;
}

// A record handed out with a message, with the storage its path points to.
struct OwnedRecord {
  FileChangeRecord record{};
  std::wstring path;
  HWND window = nullptr;
  UINT message = 0;
};

struct Registration;

// Process-wide state; never destroyed, so workers still running at exit do
// not meet destroyed globals.
struct Globals {
  std::mutex recordsMutex;
  std::unordered_map<const FileChangeRecord*, std::unique_ptr<OwnedRecord>> records;
  std::mutex registrationsMutex;
  std::vector<Registration*> registrations;
};
Globals& G() {
  static Globals* globals = new Globals;
  return *globals;
}

// Frees the records of windows that no longer exist: their messages can
// never be handled.
void ReapOrphanRecords() {
  Globals& g = G();
  std::lock_guard lock(g.recordsMutex);
  for (auto it = g.records.begin(); it != g.records.end();) {
    if (!IsWindow(it->second->window))
      it = g.records.erase(it);
    else
      ++it;
  }
}

// One folder tree the registration covers.
struct Root {
  std::wstring path;
  bool tree = true;    // its subfolders are covered too
  std::wstring only;   // when set, below the root's own entries only this subtree is covered
};

// A covered folder and what is known to be in it.
struct Folder {
  struct Entry {
    std::wstring name;
    bool folder = false;
  };
  std::wstring path;
  std::map<std::wstring, Entry> entries;  // by lower-case name
};

// The directory change watch on a root: the one open handle of the tree.
struct RootWatch {
  Registration* owner = nullptr;
  Root root;
  UniqueFile handle;
  OVERLAPPED overlapped{};
  std::unique_ptr<DWORD[]> buffer{new DWORD[kWatchBufferBytes / sizeof(DWORD)]};
  bool pending = false;  // a read is outstanding; the buffer belongs to it
};

bool IsBelow(const std::wstring& lowerPath, const std::wstring& lowerFolder) {
  return lowerPath.size() > lowerFolder.size() + 1 &&
         lowerPath.compare(0, lowerFolder.size(), lowerFolder) == 0 &&
         lowerPath[lowerFolder.size()] == L'\\';
}

struct Registration {
  HWND window = nullptr;
  UINT message = 0;
  DWORD mask = 0;
  std::vector<Root> roots;

  UniqueHandle stop;
  UniqueHandle ready;
  std::thread worker;
  std::atomic<bool> windowGone{false};
  size_t initialWatches = 0;

  // Worker thread only.
  bool reporting = false;  // off while the first listing learns what is there
  std::vector<std::unique_ptr<RootWatch>> watches;
  std::map<std::wstring, Folder> folders;  // by lower-case path

  void Run();
  void AddRoot(const Root& root);
  bool Arm(RootWatch& w);
  bool Covered(const RootWatch& w, const std::wstring& folder) const;
  void Track(const RootWatch& w, const std::wstring& path);
  void Resync(const RootWatch& w, const std::wstring& lowerPath);
  void Added(const RootWatch& w, const std::wstring& full);
  void Removed(const std::wstring& full);
  void Forget(const std::wstring& path);
  void StopWatching();
  void OnRead(RootWatch& w, DWORD error, DWORD bytes);
  void Report(DWORD event, const std::wstring& path, DWORD attributes);
};

void CALLBACK ReadDone(DWORD error, DWORD bytes, OVERLAPPED* overlapped) {
  auto* w = static_cast<RootWatch*>(overlapped->hEvent);
  w->pending = false;
  if (error == ERROR_OPERATION_ABORTED) return;
  w->owner->OnRead(*w, error, bytes);
}

bool Registration::Arm(RootWatch& w) {
  w.overlapped = OVERLAPPED{};
  w.overlapped.hEvent = &w;  // free for the caller's use with a completion routine
  w.pending = ReadDirectoryChangesW(w.handle.get(), w.buffer.get(), kWatchBufferBytes,
                                    w.root.tree ? TRUE : FALSE, kWatchFilter, nullptr,
                                    &w.overlapped, ReadDone) != FALSE;
  return w.pending;
}

// Whether a folder's entries are followed: the root's own, and with a tree
// every folder below it (or below its only subtree).
bool Registration::Covered(const RootWatch& w, const std::wstring& folder) const {
  std::wstring f = Lower(folder), root = Lower(w.root.path);
  if (f == root) return true;
  if (!w.root.tree || !IsBelow(f, root)) return false;
  if (w.root.only.empty()) return true;
  std::wstring only = Lower(w.root.only);
  return f == only || IsBelow(f, only);
}

// One handle on the root watches the whole tree (a subtree watch), so no
// folder below it is held open and each can be deleted at once. Wine's
// subtree watch covers the folders made after it starts and those it has
// seen opened, so every existing folder is opened once (Track).
void Registration::AddRoot(const Root& root) {
  auto w = std::make_unique<RootWatch>();
  w->owner = this;
  w->root = root;
  if (IsLink(GetFileAttributesW(root.path.c_str()))) w->root.tree = false;
  w->handle.reset(CreateFileW(root.path.c_str(), FILE_LIST_DIRECTORY,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED,
                              nullptr));
  if (!w->handle || !Arm(*w)) return;
  watches.push_back(std::move(w));
  Track(*watches.back(), root.path);
}

// Starts following a folder: opened once (see AddRoot), then listed. An item
// made between the two is seen by the listing and by the watch and reported
// once, as the entries say what was already seen.
void Registration::Track(const RootWatch& w, const std::wstring& path) {
  std::wstring key = Lower(path);
  if (folders.count(key) || folders.size() >= kMaxFolders) return;
  folders[key].path = path;
  UniqueFile touch(CreateFileW(path.c_str(), FILE_LIST_DIRECTORY,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  touch.reset();
  Resync(w, key);
}

// Lists a followed folder again and reports what differs from its entries.
void Registration::Resync(const RootWatch& w, const std::wstring& lowerPath) {
  auto it = folders.find(lowerPath);
  if (it == folders.end()) return;
  const std::wstring path = it->second.path;
  std::vector<std::wstring> listed;
  WIN32_FIND_DATAW found;
  UniqueFind find(FindFirstFileExW(Join(path, L"*").c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, 0));
  if (find) {
    do {
      if (wcscmp(found.cFileName, L".") != 0 && wcscmp(found.cFileName, L"..") != 0)
        listed.push_back(found.cFileName);
    } while (FindNextFileW(find.get(), &found));
  }
  find.reset();
  std::vector<std::wstring> gone;
  for (const auto& [key, entry] : it->second.entries) {
    bool still = std::any_of(listed.begin(), listed.end(),
                             [&](const std::wstring& l) { return Lower(l) == key; });
    if (!still) gone.push_back(Join(path, entry.name));
  }
  for (const std::wstring& full : gone) Removed(full);
  for (const std::wstring& name : listed) Added(w, Join(path, name));
}

void Registration::Added(const RootWatch& w, const std::wstring& full) {
  size_t cut = full.find_last_of(L'\\');
  if (cut == std::wstring::npos) return;
  std::wstring parent = full.substr(0, cut), name = full.substr(cut + 1);
  auto it = folders.find(Lower(parent));
  if (it == folders.end()) {
    // Reported before its folder's own creation was handled: follow the
    // folder now (which lists this item too), or ignore a folder not covered.
    if (!Covered(w, parent)) return;
    Track(w, parent);
    return;
  }
  std::wstring key = Lower(name);
  if (it->second.entries.count(key)) return;  // already seen
  DWORD attributes = GetFileAttributesW(full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) attributes = 0;
  bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  it->second.entries[key] = {name, folder};
  Report(folder ? kFolderCreated : kFileItemCreated, full, attributes);
  // What was put into a new folder before the watch covered it is reported
  // after the folder.
  if (folder && !IsLink(attributes) && Covered(w, full)) Track(w, full);
}

void Registration::Removed(const std::wstring& full) {
  size_t cut = full.find_last_of(L'\\');
  if (cut == std::wstring::npos) return;
  auto it = folders.find(Lower(full.substr(0, cut)));
  if (it == folders.end()) return;
  auto entry = it->second.entries.find(Lower(full.substr(cut + 1)));
  if (entry == it->second.entries.end()) return;  // never seen, or reported already
  bool folder = entry->second.folder;
  it->second.entries.erase(entry);
  if (folder) Forget(full);
  Report(folder ? kFolderRemoved : kFileItemDeleted, full, folder ? FILE_ATTRIBUTE_DIRECTORY : 0);
}

// Stops following the folders of a deleted tree. What they still list was
// deleted too without a report of its own reaching here first; that is
// reported now, deepest first.
void Registration::Forget(const std::wstring& path) {
  std::wstring key = Lower(path);
  std::vector<std::wstring> keys;
  for (const auto& [k, f] : folders)
    if (k == key || IsBelow(k, key)) keys.push_back(k);
  std::sort(keys.begin(), keys.end(),
            [](const std::wstring& a, const std::wstring& b) { return a.size() > b.size(); });
  for (const std::wstring& k : keys) {
    auto it = folders.find(k);
    Folder f = std::move(it->second);
    folders.erase(it);
    for (const auto& [name, entry] : f.entries)
      Report(entry.folder ? kFolderRemoved : kFileItemDeleted, Join(f.path, entry.name),
             entry.folder ? FILE_ATTRIBUTE_DIRECTORY : 0);
  }
}

void Registration::StopWatching() {
  for (auto& w : watches)
    if (w->pending) CancelIo(w->handle.get());
  // The cancelled reads complete as calls of ReadDone on this thread; their
  // buffers may only go after that.
  for (int i = 0; i < 200; ++i) {
    bool pending = std::any_of(watches.begin(), watches.end(),
                               [](const std::unique_ptr<RootWatch>& w) { return w->pending; });
    if (!pending) break;
    SleepEx(10, TRUE);
  }
  // A read that never completed keeps its buffer: leaked, never reused.
  for (auto& w : watches)
    if (w->pending) w.release();
  watches.clear();
  folders.clear();
}

void Registration::OnRead(RootWatch& w, DWORD error, DWORD bytes) {
  std::vector<std::pair<DWORD, std::wstring>> changes;
  bool resync = false;
  if (error == ERROR_SUCCESS && bytes == 0) {
    resync = true;  // too much at once for the buffer: look again
  } else if (error == ERROR_SUCCESS) {
    const BYTE* at = reinterpret_cast<const BYTE*>(w.buffer.get());
    const BYTE* end = at + std::min(bytes, kWatchBufferBytes);
    for (;;) {
      auto* info = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(at);
      if (at + offsetof(FILE_NOTIFY_INFORMATION, FileName) + info->FileNameLength > end) break;
      changes.emplace_back(info->Action,
                           std::wstring(info->FileName, info->FileNameLength / sizeof(wchar_t)));
      if (info->NextEntryOffset == 0) break;
      at += info->NextEntryOffset;
      if (at >= end) break;
    }
  } else {
    // ERROR_NOTIFY_ENUM_DIR and the like: the tree must be listed again.
    resync = true;
  }
  // Watch again before handling, so nothing made meanwhile is missed.
  if (!Arm(w)) return;
  if (resync) {
    std::vector<std::wstring> keys;
    for (const auto& [k, f] : folders)
      if (Covered(w, f.path)) keys.push_back(k);
    for (const std::wstring& k : keys) Resync(w, k);
    return;
  }
  for (const auto& [action, name] : changes) {
    if (name.empty()) continue;
    std::wstring full = Join(w.root.path, name);
    switch (action) {
      case FILE_ACTION_ADDED:
      case FILE_ACTION_RENAMED_NEW_NAME:
        Added(w, full);
        break;
      case FILE_ACTION_REMOVED:
      case FILE_ACTION_RENAMED_OLD_NAME:
        Removed(full);
        break;
      default:
        break;
    }
  }
}

void Registration::Report(DWORD event, const std::wstring& path, DWORD attributes) {
  if (!reporting || !(mask & event) || windowGone) return;
  auto owned = std::make_unique<OwnedRecord>();
  owned->path = path;
  owned->window = window;
  owned->message = message;
  FileChangeRecord& r = owned->record;
  r.size = sizeof(FileChangeRecord);
  r.event = event;
  GetSystemTimeAsFileTime(&r.time);
  r.path = owned->path.c_str();
  r.attributes = attributes;
  const FileChangeRecord* record = &owned->record;
  Globals& g = G();
  {
    // Listed before posting: the receiver may free it at once.
    std::lock_guard lock(g.recordsMutex);
    g.records.emplace(record, std::move(owned));
  }
  if (PostMessageW(window, message, event, reinterpret_cast<LPARAM>(record))) return;
  {
    std::lock_guard lock(g.recordsMutex);
    g.records.erase(record);
  }
  if (!IsWindow(window)) {
    windowGone = true;
    ReapOrphanRecords();
  }
}

void Registration::Run() {
  for (const Root& root : roots) AddRoot(root);
  initialWatches = watches.size();
  reporting = true;
  SetEvent(ready.get());
  if (initialWatches == 0) return;
  bool watching = true;
  for (;;) {
    DWORD woke = WaitForSingleObjectEx(stop.get(), INFINITE, TRUE);
    if (woke != WAIT_IO_COMPLETION) break;
    if (watching && windowGone) {
      // The window is gone: nothing can be reported any more.
      StopWatching();
      watching = false;
    }
  }
  StopWatching();
}

std::vector<Root> DeviceRoots(bool recursive) {
  std::vector<Root> roots;
  std::wstring programFiles = SpecialFolderPath(kFolderProgramFiles);
  if (programFiles.empty()) programFiles = L"C:\\Program Files";
  std::wstring programFolder = Join(programFiles, kProgramFolderName);
  if (recursive) {
    // Program Files' own entries, and the program folder's tree, made or not.
    roots.push_back({programFiles, true, programFolder});
  } else {
    roots.push_back({programFiles, false, {}});
    roots.push_back({programFolder, false, {}});
  }
  for (int folder : {kFolderStartMenu, kFolderDocuments}) {
    std::wstring path = SpecialFolderPath(folder);
    if (!path.empty()) roots.push_back({path, recursive, {}});
  }
  return roots;
}

void StopAndDelete(Registration* r) {
  SetEvent(r->stop.get());
  if (r->worker.joinable()) r->worker.join();
  delete r;
}

}  // namespace

bool FileChangeRegister(HWND window, UINT message, DWORD eventMask, bool recursive,
                        const wchar_t* folder) {
  if (!IsWindow(window)) return false;
  ReapOrphanRecords();
  auto* r = new Registration;
  r->window = window;
  r->message = message;
  r->mask = eventMask;
  if (folder && *folder)
    r->roots.push_back({TrimSlash(folder), recursive, {}});
  else
    r->roots = DeviceRoots(recursive);
  r->stop.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  r->ready.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!r->stop || !r->ready) {
    delete r;
    return false;
  }
  // The watches belong to the worker: their reads complete on its thread.
  r->worker = std::thread([r] { r->Run(); });
  WaitForSingleObject(r->ready.get(), INFINITE);
  if (r->initialWatches == 0) {
    StopAndDelete(r);
    return false;
  }
  Globals& g = G();
  std::lock_guard lock(g.registrationsMutex);
  g.registrations.push_back(r);
  return true;
}

void FileChangeDeregister(HWND window) {
  Globals& g = G();
  std::vector<Registration*> ending;
  {
    std::lock_guard lock(g.registrationsMutex);
    // Registrations of windows that are gone end here too.
    std::erase_if(g.registrations, [&](Registration* r) {
      bool ends = r->window == window || !IsWindow(r->window);
      if (ends) ending.push_back(r);
      return ends;
    });
  }
  std::vector<UINT> messages;
  for (Registration* r : ending) {
    if (r->window == window && std::find(messages.begin(), messages.end(), r->message) == messages.end())
      messages.push_back(r->message);
    StopAndDelete(r);
  }

  // Messages still queued for a window of this thread are taken out and
  // their records freed; other messages of the same numbers go back in order.
  if (IsWindow(window) && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
    for (UINT message : messages) {
      if (message == 0) continue;
      std::vector<MSG> others;
      MSG msg;
      while (PeekMessageW(&msg, window, message, message, PM_REMOVE | PM_NOYIELD)) {
        bool ours = false;
        {
          std::lock_guard lock(g.recordsMutex);
          auto it = g.records.find(reinterpret_cast<const FileChangeRecord*>(msg.lParam));
          if (it != g.records.end() && it->second->window == msg.hwnd &&
              it->second->message == msg.message) {
            g.records.erase(it);
            ours = true;
          }
        }
        if (!ours) others.push_back(msg);
      }
      for (const MSG& m : others) PostMessageW(m.hwnd, m.message, m.wParam, m.lParam);
    }
  }
  ReapOrphanRecords();
}

void FileChangeFreeRecord(const FileChangeRecord* record) {
  if (!record) return;
  Globals& g = G();
  std::lock_guard lock(g.recordsMutex);
  g.records.erase(record);
}

bool FileChangeIsRecord(LPARAM lParam) {
  if (!lParam) return false;
  Globals& g = G();
  std::lock_guard lock(g.recordsMutex);
  return g.records.count(reinterpret_cast<const FileChangeRecord*>(lParam)) != 0;
}

size_t FileChangeOutstandingRecords() {
  Globals& g = G();
  std::lock_guard lock(g.recordsMutex);
  return g.records.size();
}

}  // namespace platform
