/*
 * Prepares files and folders on disk for tests, reads them back, and flattens a menu tree into one
 * line of text that a test can compare. ScratchFolder empties its path when it is built as well as
 * when it goes, so leftovers of an interrupted run do not reach the next test. WriteStoredFile and
 * ReadStoredFile mirror each other: one adds the byte-order mark and the carriage returns, the
 * other takes them off.
 */
#include "StartMenuTesting.h"

namespace startmenu_testing {

namespace {

void RemoveTree(const std::wstring& path) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = data.cFileName;
      // In a do-while loop, continue still runs FindNextFileW, so the search moves on. Following
      // "." or ".." would recurse without end or delete outside the tree.
      if (name == L"." || name == L"..") continue;
      std::wstring full = path + L"\\" + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(full);
      else
        DeleteFileW(full.c_str());
    } while (FindNextFileW(find, &data));
    // The search handle is closed first because an open one can keep the emptied folder from being
    // removed.
    FindClose(find);
  }
  RemoveDirectoryW(path.c_str());
}

wchar_t KindLetter(orlo::MenuItemKind kind) {
  switch (kind) {
    case orlo::MenuItemKind::FileSystem:
      return L'F';
    case orlo::MenuItemKind::ControlPanel:
      return L'C';
    case orlo::MenuItemKind::FileFolder:
      return L'L';
    case orlo::MenuItemKind::Custom:
      break;
  }
  return 0;
}

}  // namespace

ScratchFolder::ScratchFolder(const std::wstring& name) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  path_ = std::wstring(temp) + name;
  RemoveTree(path_);
  CreateDirectoryW(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

std::wstring ScratchFolder::Make(const std::wstring& relative, std::string_view bytes) const {
  std::wstring full = path_;
  size_t start = 0;
  // Each pass cuts relative from its beginning up to the next backslash, so parents are made
  // before their children: "a\b\c.txt" makes "a", then "a\b". A folder that already exists just
  // makes CreateDirectoryW fail, which does no harm.
  while (true) {
    size_t slash = relative.find(L'\\', start);
    if (slash == std::wstring::npos) break;
    full = path_ + L"\\" + relative.substr(0, slash);
    CreateDirectoryW(full.c_str(), nullptr);
    start = slash + 1;
  }
  full = path_ + L"\\" + relative;
  // For "a\b\" the loop has already made both folders, so only the path without its last backslash
  // is returned.
  if (!relative.empty() && relative.back() == L'\\') return full.substr(0, full.size() - 1);
  HANDLE file = CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
  return full;
}

bool WriteStoredFile(const std::wstring& path, std::wstring_view text) {
  std::wstring units;
  for (wchar_t c : text) {
    // Text must come with plain "\n": a CR LF passed in would be stored as CR CR LF.
    if (c == L'\n') units += L'\r';
    units += c;
  }
  std::string bytes("\xFF\xFE");
  bytes.append(reinterpret_cast<const char*>(units.data()), units.size() * sizeof(wchar_t));
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
  CloseHandle(file);
  return ok;
}

std::string ReadBytes(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) bytes.append(buffer, read);
  CloseHandle(file);
  return bytes;
}

std::wstring ReadStoredFile(const std::wstring& path) {
  std::string bytes = ReadBytes(path);
  if (bytes.size() < 2) return {};
  // Sizes are in bytes and a character takes two, so a 10-byte file gives (10 - 2) / 2 = 4
  // characters.
  std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
  std::wstring out;
  for (wchar_t c : text)
    if (c != L'\r') out += c;
  return out;
}

std::wstring Describe(const orlo::MenuItem& folder) {
  std::wstring text;
  for (const auto& child : folder.children) {
    if (!text.empty()) text += L", ";
    text += child->text;
    if (child->IsFolder()) text += L"/";
    // KindLetter gives 0 for Custom, which skips the brackets. A Custom folder Mine holding a file
    // system program Notes reads "Mine/{Notes[F]}".
    if (wchar_t letter = KindLetter(child->kind)) text += std::wstring(L"[") + letter + L"]";
    if (!child->children.empty()) text += L"{" + Describe(*child) + L"}";
  }
  return text;
}

std::wstring Names(const orlo::MenuItem& folder) {
  std::wstring text;
  for (const auto& child : folder.children) {
    if (!text.empty()) text += L", ";
    text += child->text;
  }
  return text;
}

}  // namespace startmenu_testing
