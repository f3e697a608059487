// Test support for the contact store (see ContactTesting.h).
#include "contacts/ContactTesting.h"

#include <wincodec.h>

#include <fstream>
#include <iterator>

#include "platform/ComPtr.h"
#include "platform/DeviceState.h"
#include "platform/Registry.h"

namespace testing_contacts {

// Takes the contacts, the next identifier and the unavailable mark together. The result is ignored
// because a key that is already missing is just as good.
void ClearStore() { RegDeleteTreeW(HKEY_LOCAL_MACHINE, platform::state::kDeviceContacts); }

// The mark lies in the registry and not in this process, so a devctl started afterwards meets the
// same unreachable store.
void SetStoreUnavailable(bool unavailable) {
  platform::RegWriteDword(HKEY_LOCAL_MACHINE, platform::state::kDeviceContacts,
                          platform::state::kContactsUnavailable, unavailable ? 1 : 0);
}

// Only picks the path and deletes what an earlier run left there; creating the file is up to the
// test. GetTempPathW ends its result with a backslash, so the name can follow directly.
TempFile::TempFile(const std::wstring& name) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  path_ = std::wstring(folder) + name;
  DeleteFileW(path_.c_str());
}

// Does no harm when the test has deleted the file itself.
TempFile::~TempFile() { DeleteFileW(path_.c_str()); }

// Writes an image of a single colour and needs COM initialised on the calling thread. False means
// some step failed, and a partial file may then remain.
bool WritePng(const std::wstring& path, UINT width, UINT height, COLORREF colour) {
  platform::ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.put()))))
    return false;
  platform::ComPtr<IWICStream> stream;
  platform::ComPtr<IWICBitmapEncoder> encoder;
  platform::ComPtr<IWICBitmapFrameEncode> frame;
  // The order matters to WIC: the frame must be initialised before its size and format are set,
  // and both before any pixels are written.
  if (FAILED(factory->CreateStream(stream.put())) ||
      FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) ||
      FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) ||
      FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(frame.put(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
      FAILED(frame->SetSize(width, height)))
    return false;
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  // SetPixelFormat may put the nearest format the encoder supports into its argument. The loop
  // below lays out bytes for BGRA only, so anything else is a failure.
  if (FAILED(frame->SetPixelFormat(&format)) || format != GUID_WICPixelFormat32bppBGRA) return false;
  // Four bytes a pixel with no padding: 6 by 4 pixels take 96 bytes in rows of 24.
  std::vector<BYTE> pixels(width * height * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    // Blue comes first in memory, so RGB(200, 30, 40) is stored as 40, 30, 200, 255.
    pixels[i] = GetBValue(colour);
    pixels[i + 1] = GetGValue(colour);
    pixels[i + 2] = GetRValue(colour);
    pixels[i + 3] = 255;
  }
  // The frame has to be committed before the encoder, and the file is complete only after both.
  return SUCCEEDED(frame->WritePixels(height, width * 4, static_cast<UINT>(pixels.size()), pixels.data())) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

// Replaces a file that exists. An empty vector gives a file of no bytes and still succeeds, since
// 0 bytes written equals the size.
bool WriteBytes(const std::wstring& path, const std::vector<BYTE>& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size();
  CloseHandle(file);
  return ok;
}

// A file that cannot be opened gives an empty vector, the same as an empty file. Binary mode keeps
// the line-end bytes inside a PNG unchanged.
std::vector<BYTE> ReadBytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Failure gives the largest value, so it cannot be taken for an empty stream. STATFLAG_NONAME
// spares a name that would have to be freed.
ULONGLONG StreamSize(IStream* stream) {
  STATSTG stat{};
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return ~0ULL;
  return stat.cbSize.QuadPart;
}

// Reads from the current position to the end. A read error also just ends the loop, so compare the
// result with the expected bytes.
std::vector<BYTE> StreamBytes(IStream* stream) {
  std::vector<BYTE> bytes;
  BYTE buffer[4096];
  ULONG got = 0;
  while (SUCCEEDED(stream->Read(buffer, sizeof(buffer), &got)) && got > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  return bytes;
}

// A null number stays unset, which differs from an empty one. The error text is dropped, so 0 is
// the only sign of a refusal.
uint32_t Add(const std::wstring& name, const wchar_t* mobile, const wchar_t* work, const wchar_t* home,
             std::vector<BYTE> photo) {
  platform::pim::NewContact contact;
  contact.name = name;
  const wchar_t* numbers[] = {mobile, work, home};
  for (size_t kind = 0; kind < platform::pim::kNumberKinds; ++kind)
    if (numbers[kind]) contact.numbers[kind] = numbers[kind];
  contact.photo = std::move(photo);
  std::wstring error;
  return platform::pim::AddContact(contact, error);
}

std::string Narrow(const std::wstring& text) {
  // The first call only measures. The length is passed explicitly, so no terminator is counted,
  // and empty text gives size 0 and an empty string.
  int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size > 0 ? size : 0, '\0');
  if (size > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace testing_contacts
