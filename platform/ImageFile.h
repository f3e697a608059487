// The shell's image-file loader: decodes PNG, GIF, JPEG or BMP through WIC
// into a 32-bit top-down DIB section with premultiplied alpha.
#pragma once
#include <windows.h>

#include <string>

namespace platform {

// Returns none (nullptr) when the file is missing or cannot be decoded.
// The caller owns the bitmap (DeleteObject). COM must be initialised.
HBITMAP LoadImageFile(const std::wstring& path);

}  // namespace platform
