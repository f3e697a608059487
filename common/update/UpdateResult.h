// What an update check learnt from the update server, and the program's own
// version it is compared with. orlo keeps one in its task panel, orlocfg one
// on its Update page.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace common {

// The version of this build, shown in the new-version dialog.
inline constexpr wchar_t kOwnVersionText[] = L"ZovoDad 4.0.11";
inline constexpr int32_t kOwnBuild = 757;

struct UpdateResult {
  std::optional<std::wstring> version;  // "version" of the answer
  int32_t build = 0;                    // "build" of the answer (0 when it could not be read as a number)
  std::optional<std::wstring> url;      // "url": the download address
  HWND statusWindow = nullptr;          // a static text that shows the progress; none in orlo
  bool found = false;                   // the server answered
  bool dialogShown = false;             // the new-version dialog was shown for this answer
};

// Whether the answer names a build newer than this one, not yet offered.
inline bool OffersNewerBuild(const UpdateResult& result) {
  return result.found && !result.dialogShown && result.build > kOwnBuild;
}

}  // namespace common
