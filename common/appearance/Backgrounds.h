// Appearance (shared by orlo and orlocfg): where the Skin's backgrounds
// come from. The Today theme keeps its pictures in the Windows folder under
// a plain name ("stwater.png") or a screen-size name ("stwater_240_320.png");
// the wallpaper and the taskbar theme image are named in the registry; the
// theme colours come from the Today skin's key and the system colour table.
#pragma once
#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "common/image/Image.h"

namespace common {

inline constexpr wchar_t kTodayTaskBarKey[] = L"Software\\Microsoft\\Today\\TaskBar";
inline constexpr wchar_t kTaskBarThemeImage[] = L"TaskBarThemeImage";

// The system's version (GetVersionExW): the theme colours and the bar's
// look depend on it.
OSVERSIONINFOW SystemVersion();

// The Windows folder (special folder 0x24) with a trailing backslash.
std::wstring WindowsFolder();

// An image whose picture was read at once; null when the file is missing or
// cannot be decoded.
std::unique_ptr<Image> LoadPictureNow(const std::wstring& path);

// The theme image folder + name + "." + extension, else folder + name +
// "_<screen width><separator><screen height>." + extension; null when
// neither exists (or the file found cannot be decoded).
std::unique_ptr<Image> FindThemeImage(const std::wstring& folder, const std::wstring& name,
                                      const std::wstring& extension, const std::wstring& separator);

// The Today watermark of the Windows folder: the first "stwater" picture
// when it is at least as high as the screen, else the first "tdywater"
// picture, else the short "stwater" picture; null when there is none.
std::unique_ptr<Image> ChooseWatermark(const std::wstring& windowsFolder);

// Reads the six theme colours (kTheme... of Skin.h) from the registry into
// colors: colours 3 and 4 always, the others only when the system colour
// table can be read.
void ReadThemeColors(std::array<int, 6>& colors);

}  // namespace common
