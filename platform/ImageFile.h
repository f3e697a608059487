// The shell's image-file loader: decodes PNG, GIF, JPEG or BMP through WIC
// into a 32-bit top-down DIB section with premultiplied alpha. Like the
// imaging factory it decodes only files that pass CheckImageBytes
// (platform/ImageCheck.h).
#pragma once
#include <windows.h>

#include <string>

#include "platform/Handles.h"

namespace platform {

// Returns an empty bitmap when the file is missing or cannot be decoded.
// COM must be initialised.
UniqueBitmap LoadImageFile(const std::wstring& path);

}  // namespace platform
