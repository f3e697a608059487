// orlocfg: the About box (dialog 109): the program's name and build and
// the maker's web address. It changes nothing.
#pragma once
#include <windows.h>

#include "config/frame/ConfigApp.h"

namespace config {

inline constexpr wchar_t kMakerWebAddress[] = L"http://www.zovodad.example";

// Modal, until OK or Cancel.
void ShowAboutBox(ConfigApp& app, HWND owner);

}  // namespace config
