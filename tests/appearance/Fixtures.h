// Test support for the appearance tests: picture files made at test time
// (PNG and JPEG through the system's encoders, GIF written byte by byte so
// that its palette holds exactly the colours asked for), a 32-bit canvas to
// draw into and read pixels back, and a throwaway folder.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Handles.h"

namespace appearance_test {

// CoInitializeEx for the test's scope.
struct ComScope {
  ComScope();
  ~ComScope();
};

// Pixels as 0xAARRGGBB, row by row from the top.
using Pixels = std::vector<uint32_t>;
Pixels Solid(int width, int height, uint32_t argb);

bool WritePng(const std::wstring& path, int width, int height, const Pixels& pixels);
bool WriteJpeg(const std::wstring& path, int width, int height, const Pixels& pixels);
// A GIF of up to four palette colours (0x00RRGGBB), one index per pixel.
bool WriteGif(const std::wstring& path, int width, int height, const std::vector<uint32_t>& palette,
              const std::vector<uint8_t>& indices);
bool WriteBytes(const std::wstring& path, const std::string& bytes);
std::string ReadBytes(const std::wstring& path);

// A top-down 32-bit DIB selected into a memory DC.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255));
  HDC dc() const { return dc_.get(); }
  HBITMAP bitmap() const { return bitmap_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  void Fill(COLORREF color);
  COLORREF Pixel(int x, int y) const;
  // Whether every pixel equals color.
  bool All(COLORREF color) const;

 private:
  int width_, height_;
  uint32_t* bits_ = nullptr;
  platform::UniqueMemoryDc dc_;
  platform::UniqueBitmap bitmap_;
  HGDIOBJ old_ = nullptr;
};

// Writes the canvas as an opaque PNG.
bool SavePng(const Canvas& canvas, const std::wstring& path);

// True when each channel differs by at most tolerance.
bool Near(COLORREF a, COLORREF b, int tolerance = 3);
std::string Hex(COLORREF color);

// A fresh folder under the temp folder, removed with its contents at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  // The folder with a trailing backslash.
  const std::wstring& path() const { return path_; }
  std::wstring operator/(const std::wstring& name) const { return path_ + name; }
  // Makes the subfolders of a relative path.
  void MakeFolders(const std::wstring& relative) const;

 private:
  std::wstring path_;
};

}  // namespace appearance_test
