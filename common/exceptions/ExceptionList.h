// Shared by orlo and orlocfg: the task manager's exceptions, one per
// program: which tasks the bar and the task manager show, which may be
// closed and how. Stored in settings\ignore.txt of the program folder, a
// sectioned text file:
//
//   [ignore]
//   app="C:\Program Files\Samples\notes.exe","7"
//
// one "app" line per exception, in list order: the name (a fragment of a
// program path, normally the whole path) and the flags in decimal. Lines
// with other keys are skipped; a missing file or section is an empty list.
// The bar reads the file and acts on it; both programs edit it.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace common {

class IniNode;

inline constexpr uint32_t EXC_SHOW_IN_PANEL = 0x1;  // shown on the bar's task panel
inline constexpr uint32_t EXC_SHOW_IN_POPUP = 0x2;  // listed in the task manager popup
inline constexpr uint32_t EXC_CLOSE = 0x4;          // may be closed
inline constexpr uint32_t EXC_HARD = 0x10;          // closed with WM_QUIT, not WM_CLOSE

// What a program without an exception gets: shown everywhere, closable.
inline constexpr uint32_t kNoExceptionFlags = EXC_SHOW_IN_PANEL | EXC_SHOW_IN_POPUP | EXC_CLOSE;

// A name read from the file keeps at most this many units.
inline constexpr size_t kExceptionNameUnits = 199;

struct Exception {
  std::wstring name;
  uint32_t flags = 0;
};

class ExceptionList {
 public:
  // settings\ignore.txt in the program folder.
  static std::wstring DefaultPath();

  // Replaces the contents with the file's. A file that cannot be opened or
  // read, or that holds nothing usable, leaves the list empty.
  void Load(const std::wstring& path);
  // Writes the whole list; false when the file could not be written (the old
  // file then stays).
  bool Save(const std::wstring& path) const;
  // The contents from a parsed file, and the tree Save writes.
  void Read(const IniNode& root);
  std::unique_ptr<IniNode> BuildTree() const;

  // The first exception whose name occurs in the program path (ordinal,
  // case-sensitive), or null; the index form gives -1 for none.
  const Exception* Find(std::wstring_view programPath) const;
  int FindIndex(std::wstring_view programPath) const;

  // An exception without a name would match every program; it is refused.
  bool Add(Exception exception);
  void RemoveAt(size_t index);
  void SetFlags(size_t index, uint32_t flags);

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const Exception& operator[](size_t index) const { return items_[index]; }

 private:
  std::vector<Exception> items_;
};

}  // namespace common
