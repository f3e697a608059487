// Test support for the contact store: an empty store per test, image files
// made for photos, and reading a photo stream back.
#pragma once
#include <windows.h>
#include <objidl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/PimStore.h"

namespace testing_contacts {

// Deletes the whole store key (contacts, next identifier, the unavailable
// flag), as on a device that never had a contact.
void ClearStore();

// Makes the store unreachable (or reachable again).
void SetStoreUnavailable(bool unavailable);

// A file path in the temporary folder, deleted when the object goes.
class TempFile {
 public:
  explicit TempFile(const std::wstring& name);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::wstring& path() const { return path_; }

 private:
  std::wstring path_;
};

// Writes a PNG of the size in one colour (COM must be started); true on success.
bool WritePng(const std::wstring& path, UINT width, UINT height, COLORREF colour);
bool WriteBytes(const std::wstring& path, const std::vector<BYTE>& bytes);
std::vector<BYTE> ReadBytes(const std::wstring& path);

// The stream's size as it reports it, and all its bytes from its start.
ULONGLONG StreamSize(IStream* stream);
std::vector<BYTE> StreamBytes(IStream* stream);

// A contact added through the store's own call; 0 on failure (the test
// reports it).
uint32_t Add(const std::wstring& name, const wchar_t* mobile = nullptr, const wchar_t* work = nullptr,
             const wchar_t* home = nullptr, std::vector<BYTE> photo = {});

std::string Narrow(const std::wstring& text);

}  // namespace testing_contacts
