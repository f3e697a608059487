// Test support for the start menu: files and folders made for a test, and
// the tree written out as text to compare.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

#include "bar/startmenu/MenuItem.h"

namespace startmenu_testing {

// A folder of its own under the temporary folder, removed with everything
// in it when the object goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::wstring& name);
  ~ScratchFolder();
  const std::wstring& path() const { return path_; }
  // Makes folder\relative (and the folders on the way); a name ending in
  // '\' makes a folder.
  std::wstring Make(const std::wstring& relative, std::string_view bytes = {}) const;

 private:
  std::wstring path_;
};

// Writes text as a stored file: FF FE, UTF-16 LE; "\n" in text becomes CR LF.
bool WriteStoredFile(const std::wstring& path, std::wstring_view text);
// The file's text (after the byte-order mark), CR LF as "\n".
std::wstring ReadStoredFile(const std::wstring& path);
std::string ReadBytes(const std::wstring& path);

// The children of a folder as "name" for programs, "name/" for folders,
// "name[kind]" with the kind letter when not Custom (F file system, C
// control panel, L folder link), each followed by {children} when a folder
// has any; separated by ", ".
std::wstring Describe(const orlo::MenuItem& folder);
// The names of a folder's children, separated by ", ".
std::wstring Names(const orlo::MenuItem& folder);

}  // namespace startmenu_testing
