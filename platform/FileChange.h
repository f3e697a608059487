// File-change registration for a window: the shell library's report of files
// and folders created or deleted on the device, one posted message per item.
//
// What "the whole file system" is on the device: watching every folder of
// the C: drive is too much under Wine, so a registration without a folder
// watches the device's user folders:
//   - the program folder, C:\Program Files\ZovoDad, and everything below it;
//   - C:\Program Files itself, its own entries only (not its subfolders), so
//     that the program folder is watched as soon as it is created;
//   - the Start Menu folder (special folder 11) and everything below it;
//   - the documents folder (special folder 5) and everything below it.
// A folder among these that does not exist is not watched (the program
// folder excepted, picked up when made as said above). A folder that is a
// link to somewhere else (Wine links the documents folder to the host's home
// unless the device has a folder of its own there) is watched for its own
// entries only and never descended into.
//
// Each tree has one directory change watch (ReadDirectoryChangesW) on its
// top folder, asking for the whole subtree; no folder below it is held open,
// so each can be deleted at once (under Wine an open folder handle keeps a
// deleted folder in place until it is closed). Wine's subtree watch reports
// the folders made after it started and those it has seen opened, so every
// existing folder of the tree is opened once when it is first listed. The
// folders' entries are kept, so an item is reported once even when both a
// listing and the watch saw it, what was put into a new folder before the
// watch covered it is reported after the folder, and the contents of a
// deleted folder that had no report of their own are reported as deleted. A
// rename is reported as the deletion of the old name and the creation of the
// new one.
//
// The posted message: wParam is the event (one FileChangeEvent bit),
// lParam a FileChangeRecord that the receiver hands back with
// FileChangeFreeRecord. Records whose message can no longer be delivered
// (the window is gone, the registration ended with the message still
// queued) are freed by this library.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace platform {

// Event bits of the registration's mask and of a message's wParam.
enum FileChangeEvent : DWORD {
  kFileItemCreated = 0x02,
  kFileItemDeleted = 0x04,
  kFolderCreated = 0x08,
  kFolderRemoved = 0x10,
};
inline constexpr DWORD kFileChangeAllEvents = 0x1E;
// The message number the bar registers for.
inline constexpr UINT kFileChangeMessage = 0x8101;

// What a message's lParam points to. The path pointer lies at byte offset
// 16, where the receivers read it.
struct FileChangeRecord {
  uint32_t size;           // sizeof(FileChangeRecord)
  uint32_t event;          // one FileChangeEvent bit, as in wParam
  FILETIME time;           // when the change was seen (UTC)
  const wchar_t* path;     // the item's full path
  uint32_t attributes;     // the item's attributes when known (folder or not), else 0
  uint32_t reserved;
};
static_assert(offsetof(FileChangeRecord, path) == 16, "receivers read the path at offset 16");

// Registers window for the events of eventMask: folder null watches the
// device's user folders above, otherwise that folder (and with recursive its
// whole tree). recursive false watches the folders' own entries only. A
// window may hold several registrations. True when something is watched.
bool FileChangeRegister(HWND window, UINT message, DWORD eventMask, bool recursive,
                        const wchar_t* folder = nullptr);

// Ends every registration of window: once this returns no message of them is
// posted; those already queued for a window of this thread are taken out of
// the queue and their records freed.
void FileChangeDeregister(HWND window);

// Releases the record of a message (its lParam). A null or unknown pointer is
// ignored, so a record is never freed twice.
void FileChangeFreeRecord(const FileChangeRecord* record);
inline void FileChangeFreeRecord(LPARAM lParam) {
  FileChangeFreeRecord(reinterpret_cast<const FileChangeRecord*>(lParam));
}

// Whether lParam is a record this process posted and has not freed yet. A
// message of the same number posted by another process carries no record
// of ours; its lParam must not be read.
bool FileChangeIsRecord(LPARAM lParam);

// How many records are posted and not yet freed (diagnostics and tests).
size_t FileChangeOutstandingRecords();

}  // namespace platform
