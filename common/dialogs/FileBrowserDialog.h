// Shared by orlo and orlocfg: the programs' own file and folder picker. A full-screen dialog with
// the folder shown in an edit line at the top and its contents below, in a
// list of rows with the shell's small icons: the way up ("..") first unless
// the folder is the root of the file system, then the folders, then (when
// picking a file) the files, each group by display name without regard to
// case. Hidden entries are never listed. A tap on a folder opens it, a tap
// on ".." goes up, a tap on a file selects it.
//
// OK picks the selected file; in folder mode it picks the folder shown
// (whatever row is selected). OK in file mode without a file selected does
// nothing. Cancel picks nothing.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "platform/Handles.h"

namespace common {

// The shell's display name of a file or folder; the last part of the path
// when the shell gives none.
std::wstring ShellDisplayName(const std::wstring& path);

class FileBrowserDialog {
 public:
  enum class Mode { Files, Folders };
  enum class EntryKind { Up, Folder, File };
  struct Entry {
    EntryKind kind = EntryKind::File;
    std::wstring name;         // the file system's name
    std::wstring displayName;  // the shell's name for it
    platform::UniqueIcon icon; // loaded when the row is first drawn
    bool iconLoaded = false;
  };

  // The folder to show first: empty for the root of the file system.
  FileBrowserDialog(Mode mode, std::wstring folder);

  // Shows the dialog; true when it ended with a pick.
  bool Run(HWND owner);

  // The folder shown last.
  const std::wstring& folder() const { return folder_; }
  // The picked file's name and display name (file mode).
  const std::wstring& chosenName() const { return chosenName_; }
  const std::wstring& chosenDisplayName() const { return chosenDisplayName_; }

  // The rows of a folder, in the order shown.
  static std::vector<Entry> ListEntries(const std::wstring& folder, Mode mode);

 private:
  static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Init();
  void LayOut();
  void ShowFolder();
  void OpenRow(int row);
  void Accept();
  int SelectedRow() const;
  int RowHeight() const;
  void DrawRow(const DRAWITEMSTRUCT& item);

  Mode mode_;
  std::wstring folder_;
  std::wstring chosenName_;
  std::wstring chosenDisplayName_;
  std::vector<Entry> entries_;
  HWND dialog_ = nullptr;
  HWND pathEdit_ = nullptr;
  HWND list_ = nullptr;
  platform::UniqueIcon upIcon_;
};

}  // namespace common
