// orlocfg: the colour schemes of the settings folder, as the General page
// lists them and the colour editor edits them.
#pragma once

#include <string>
#include <vector>

namespace config {

struct SchemeEntry {
  std::wstring displayName;  // at most 200 characters
  std::wstring fileName;     // relative to the settings folder
};

// Every "*.csm" of the settings folder.
std::vector<SchemeEntry> ListSchemes();

}  // namespace config
