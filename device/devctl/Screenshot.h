// devctl screenshot: the whole screen as a PNG file.
#pragma once
#include <string>

namespace devctl {

// Copies the screen into a 32-bit DIB and writes it with WIC's PNG encoder.
// On failure returns false with a message in error.
bool SaveScreenshot(const std::wstring& path, std::wstring& error);

}  // namespace devctl
