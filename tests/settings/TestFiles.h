// Files for the stored-file tests: a fresh folder per test under the temp
// folder, and whole-file reads and writes of raw bytes, so that tests can
// state the exact bytes of a UTF-16 file.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/Handles.h"

namespace settings_test {

// The bytes of a UTF-16 LE text (no byte-order mark added).
inline std::string Utf16(std::wstring_view text) {
  std::string bytes;
  for (wchar_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
  }
  return bytes;
}

// The byte-order mark followed by the text.
inline std::string Utf16File(std::wstring_view text) { return std::string("\xFF\xFE", 2) + Utf16(text); }

// Written directly, not through the atomic writer: some tests make that
// writer fail on purpose and still need their fixtures.
inline bool WriteBytes(const std::wstring& path, const std::string& bytes) {
  platform::UniqueFile file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// The whole file, or "<missing>" when it cannot be opened.
inline std::string ReadBytes(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
  CloseHandle(file);
  return bytes;
}

inline bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A new empty folder under the temp folder, ending with a backslash.
inline std::wstring MakeTempFolder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  static int serial = 0;
  for (;;) {
    std::wstring folder = std::wstring(temp) + L"orlo-settings-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                          std::to_wstring(++serial) + L"\\";
    if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return folder;
  }
}

// Makes the bytes printable in a failure message: UTF-16 units as text,
// with CR, LF and units outside ASCII escaped.
inline std::string Printable(const std::string& bytes) {
  std::string out;
  size_t i = 0;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
    out = "<BOM>";
    i = 2;
  }
  char hex[16];
  for (; i + 1 < bytes.size(); i += 2) {
    unsigned unit = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    if (unit == '\r') out += "\\r";
    else if (unit == '\n') out += "\\n";
    else if (unit >= 0x20 && unit < 0x7F) out += static_cast<char>(unit);
    else {
      snprintf(hex, sizeof hex, "\\u%04X", unit);
      out += hex;
    }
  }
  if (i < bytes.size()) out += "<odd byte>";
  return out;
}

}  // namespace settings_test
