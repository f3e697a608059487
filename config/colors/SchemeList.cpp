// orlocfg: the colour schemes of the settings folder.
#include "config/colors/SchemeList.h"

#include <windows.h>

#include "common/appearance/ColorScheme.h"
#include "common/settings/IniFile.h"
#include "common/settings/ProgramFolder.h"
#include "platform/Handles.h"

namespace config {

namespace {

constexpr size_t kMaxDisplayName = 200;

}  // namespace

std::vector<SchemeEntry> ListSchemes() {
  std::vector<SchemeEntry> schemes;
  const std::wstring folder = common::ProgramFolder() + L"settings\\";
  WIN32_FIND_DATAW found{};
  platform::UniqueFind find(FindFirstFileW((folder + L"*.csm").c_str(), &found));
  if (!find) return schemes;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    auto root = common::MakeRoot();
    try {
      common::IniFile::Load(*root, folder + found.cFileName);
    } catch (const common::LoadError&) {
      continue;  // gone or locked since it was listed
    }
    // The scheme's name, as the scheme loader reads it ("Default" without one).
    common::ColorScheme scheme;
    scheme.LoadFrom(*root);
    schemes.push_back({scheme.name.substr(0, kMaxDisplayName), found.cFileName});
  } while (FindNextFileW(find.get(), &found));
  return schemes;
}

}  // namespace config
