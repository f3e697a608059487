/*
 * Gives the appearance tests their image files, drawing surfaces, colour checks and scratch
 * folders. PNG and JPEG files go through one WIC encoder, while GIF files are put together byte by
 * byte and written with plain file calls. Pixel arrays hold 0xAARRGGBB, whereas a Canvas is read
 * and filled through COLORREF, so the code swaps red and blue wherever the two meet. A Canvas
 * pairs a memory DC with the bits of its bitmap: tests draw through the DC and the checks read the
 * memory directly.
 */
#include "Fixtures.h"

#include <objbase.h>
#include <shellapi.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/ComPtr.h"
#include "platform/Dib.h"

namespace appearance_test {

using platform::ComPtr;

// Encode creates its WIC factory through COM, so a test keeps one of these alive on its thread
// while it writes PNG or JPEG files.
ComScope::ComScope() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
ComScope::~ComScope() { CoUninitialize(); }

Pixels Solid(int width, int height, uint32_t argb) { return Pixels(static_cast<size_t>(width) * height, argb); }

namespace {

bool Encode(const std::wstring& path, const GUID& container, int width, int height, const Pixels& pixels) {
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              factory.put_void())))
    return false;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapEncoder> encoder;
  ComPtr<IWICBitmapFrameEncode> frame;
  if (FAILED(factory->CreateStream(stream.put())) ||
      FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) ||
      FAILED(factory->CreateEncoder(container, nullptr, encoder.put())) ||
      FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(frame.put(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
      FAILED(frame->SetSize(width, height)))
    return false;
  // CreateBitmapFromMemory takes a pointer to non-const bytes, hence a copy of the caller's const
  // pixels.
  Pixels copy = pixels;  // BGRA in memory is 0xAARRGGBB little-endian
  ComPtr<IWICBitmap> bitmap;
  if (FAILED(factory->CreateBitmapFromMemory(width, height, GUID_WICPixelFormat32bppBGRA, width * 4,
                                             static_cast<UINT>(copy.size() * 4), reinterpret_cast<BYTE*>(copy.data()),
                                             bitmap.put())))
    return false;
  // The order matters: the pixels go into the frame, the frame is committed, and only then can the
  // encoder finish the file.
  return SUCCEEDED(frame->WriteSource(bitmap.get(), nullptr)) && SUCCEEDED(frame->Commit()) &&
         SUCCEEDED(encoder->Commit());
}

// LZW codes of 3 bits, least significant bit first, as GIF packs them.
class CodeWriter {
 public:
  // A code may straddle two bytes, so a new byte is started whenever bit_ has wrapped to 0. Codes
  // 4, 1, 4 give the bits 001 100 001 in writing order, which become the bytes 0x0C and 0x01.
  void Put(unsigned code) {
    for (int i = 0; i < 3; ++i) {
      if (bit_ == 0) bytes_.push_back(0);
      if (code & (1u << i)) bytes_.back() |= static_cast<char>(1 << bit_);
      bit_ = (bit_ + 1) % 8;
    }
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  int bit_ = 0;
};

void Put16(std::string& out, int value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

}  // namespace

bool WritePng(const std::wstring& path, int width, int height, const Pixels& pixels) {
  return Encode(path, GUID_ContainerFormatPng, width, height, pixels);
}

bool WriteJpeg(const std::wstring& path, int width, int height, const Pixels& pixels) {
  return Encode(path, GUID_ContainerFormatJpeg, width, height, pixels);
}

// Writes a single-frame GIF of at most four colours. Palette entries that are not given become
// black, and only the low two bits of an index count.
bool WriteGif(const std::wstring& path, int width, int height, const std::vector<uint32_t>& palette,
              const std::vector<uint8_t>& indices) {
  std::string out = "GIF89a";
  Put16(out, width);
  Put16(out, height);
  out += static_cast<char>(0x91);  // global table of 4 entries
  out += '\0';
  out += '\0';
  for (int i = 0; i < 4; ++i) {
    uint32_t rgb = i < static_cast<int>(palette.size()) ? palette[i] : 0;
    out += static_cast<char>((rgb >> 16) & 0xFF);
    out += static_cast<char>((rgb >> 8) & 0xFF);
    out += static_cast<char>(rgb & 0xFF);
  }
  out += ',';
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, width);
  Put16(out, height);
  out += '\0';
  out += '\2';  // minimum code size
  // A clear code before every second pixel keeps the table (and the code
  // size) from growing, so every pixel is a literal code.
  CodeWriter codes;
  // With a minimum code size of 2, codes 0 to 3 are pixels, 4 is clear and 5 is the end. Indices
  // 1, 2, 3 are therefore written as 4, 1, 2, 4, 3, 5.
  for (size_t i = 0; i < indices.size(); ++i) {
    if (i % 2 == 0) codes.Put(4);
    codes.Put(indices[i] & 3);
  }
  codes.Put(5);
  const std::string& data = codes.bytes();
  // A length byte precedes each block, so a block holds at most 255 bytes: 300 bytes of data go
  // out as 255 and 45. The zero length after the loop ends the list.
  for (size_t at = 0; at < data.size(); at += 255) {
    size_t n = std::min<size_t>(255, data.size() - at);
    out += static_cast<char>(n);
    out.append(data, at, n);
  }
  out += '\0';
  out += ';';
  return WriteBytes(path, out);
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
  FILE* f = _wfopen(path.c_str(), L"wb");
  if (!f) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed even after a short write, and its own result
  // counts because buffered bytes may fail only then.
  return fclose(f) == 0 && ok;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadBytes(const std::wstring& path) {
  std::string bytes;
  FILE* f = _wfopen(path.c_str(), L"rb");
  if (!f) return bytes;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0) bytes.append(buffer, n);
  fclose(f);
  return bytes;
}

Canvas::Canvas(int width, int height, COLORREF fill) : width_(width), height_(height) {
  void* bits = nullptr;
  bitmap_ = platform::CreateDib32(width, height, bits);
  bits_ = static_cast<uint32_t*>(bits);
  dc_.reset(CreateCompatibleDC(nullptr));
  old_ = SelectObject(dc_.get(), bitmap_.get());
  Fill(fill);
}

void Canvas::Fill(COLORREF color) {
  // GDI may still hold batched drawing; without the flush it could land on top of the fill.
  GdiFlush();
  // COLORREF keeps red in the low byte, the bitmap keeps blue there: RGB(255, 0, 0) is 0x0000FF as
  // a COLORREF and is stored as 0xFF0000. The top byte stays 0.
  const uint32_t value = GetBValue(color) | GetGValue(color) << 8 | GetRValue(color) << 16;
  for (int i = 0; i < width_ * height_; ++i) bits_[i] = value;
}

// The flush makes finished drawing visible in the bits before they are read. The coordinates are
// not checked and must lie inside the canvas.
COLORREF Canvas::Pixel(int x, int y) const {
  GdiFlush();
  const uint32_t v = bits_[y * width_ + x];
  return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

bool Canvas::All(COLORREF color) const {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (Pixel(x, y) != color) return false;
  return true;
}

bool SavePng(const Canvas& canvas, const std::wstring& path) {
  Pixels pixels(static_cast<size_t>(canvas.width()) * canvas.height());
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      COLORREF c = canvas.Pixel(x, y);
      // Pixel drops the top byte, so full alpha is set here; with 0 the saved picture would be
      // transparent.
      pixels[y * canvas.width() + x] = 0xFF000000u | GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
    }
  return WritePng(path, canvas.width(), canvas.height(), pixels);
}

// The tolerance applies to each channel by itself: with 4, a difference of 4 in all three passes
// and 5 in one fails.
bool Near(COLORREF a, COLORREF b, int tolerance) {
  auto close = [&](int x, int y) { return (x > y ? x - y : y - x) <= tolerance; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

std::string Hex(COLORREF color) {
  char text[16];
  // Prints the COLORREF value, so blue comes first: RGB(0x12, 0x34, 0x56) reads 563412.
  snprintf(text, sizeof(text), "%06lX", static_cast<unsigned long>(color));
  return text;
}

TempFolder::TempFolder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  static int counter = 0;
  // The process id separates test programs running side by side, the counter separates folders
  // within one. The closing backslash lets names be appended directly.
  path_ = std::wstring(temp) + L"orlo-appearance-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
          std::to_wstring(++counter) + L"\\";
  CreateDirectoryW(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() {
  std::wstring from = path_.substr(0, path_.size() - 1);
  // The shell expects a list of paths ended by an extra null; this one and the terminator of
  // c_str() supply both.
  from.push_back(L'\0');
  SHFILEOPSTRUCTW op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_NO_UI;
  SHFileOperationW(&op);
}

// CreateDirectoryW makes only the last level, so each level is created in turn: for "a\b" first
// "a", then "a\b". Its result is ignored, which lets levels that already exist pass.
void TempFolder::MakeFolders(const std::wstring& relative) const {
  std::wstring path = path_;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find(L'\\', start);
    if (end == std::wstring::npos) end = relative.size();
    path += relative.substr(start, end - start) + L"\\";
    CreateDirectoryW(path.c_str(), nullptr);
    start = end + 1;
  }
}

}  // namespace appearance_test
