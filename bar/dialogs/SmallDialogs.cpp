// orlo: the shared small dialogs (still to come: each reports Cancel).
#include "bar/dialogs/SmallDialogs.h"

#include "platform/SystemWindows.h"

namespace orlo {

bool BrowseForFile(HWND, std::wstring&, std::wstring&) { return false; }
bool BrowseForFolder(HWND, std::wstring&) { return false; }
bool AskName(HWND, std::wstring&) { return false; }

ImageHeightRange TaskbarImageHeightRange() {
  const int height = platform::SystemTaskbarClientHeight();
  return {height / 2, height};
}

bool ChooseSkinImage(HWND, const ImageHeightRange&, std::wstring&) { return false; }

}  // namespace orlo
