// orlo: the start menu's own file, DefaultStartMenu.txt in the settings
// folder: one section per folder of the user's ("%d.%s", number and name;
// the root's is "0.Start Menu"), one line per child in display order:
//   folder=N.Name                    a sub-folder, its section named so
//   app="Name","Command"[,"Params"]  a program (any other key reads as one)
//   FileFolder="Name","Path"         a link to a folder of the file system
// Only the user's entries are written; generated folders never are.
#pragma once
#include <string>
#include <string_view>

#include "bar/startmenu/MenuItem.h"

namespace common {
class IniNode;
}

namespace orlo {

// The file's path: the program folder's "settings\DefaultStartMenu.txt".
std::wstring MenuFilePath();

// The quoted fields of an entry's value: field 1 between the first and
// second '"', field 2 between the third and fourth, field 3 between the
// fifth and sixth; missing ones are empty. Each is cut to its width.
struct QuotedFields {
  std::wstring name;        // at most 199 units
  std::wstring command;     // at most 259
  std::wstring parameters;  // at most 259
};
QuotedFields ReadQuotedFields(std::wstring_view value);

// Reads the root's section of the file into the root (sorted, as the user
// sees it). A file that cannot be opened, or has no root section, adds
// nothing. False when nothing was read for one of those reasons.
bool LoadMenuFile(MenuItem& root, const std::wstring& path);
bool LoadMenuFile(MenuItem& root);
// The same from a document already in memory.
void ReadMenuDocument(MenuItem& root, const common::IniNode& document);

// Writes the user's entries of the tree over the file (whole, through a
// temporary file). Sections are numbered afresh, 0 for the root, in
// depth-first order. False when the file could not be written (the old one
// then stays).
bool SaveMenuFile(const MenuItem& root, const std::wstring& path);
bool SaveMenuFile(const MenuItem& root);
// The document SaveMenuFile writes.
void WriteMenuDocument(const MenuItem& root, common::IniNode& document);

}  // namespace orlo
