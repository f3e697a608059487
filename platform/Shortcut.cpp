/*
 * Writes and reads .lnk files through the shell's COM link object: IShellLinkW holds the target
 * and arguments, and IPersistFile on the same object saves or loads them. CreateShortcutEx splits
 * a command line and passes the parts to CreateShortcut. ShellFileIcon follows a shortcut with
 * ShortcutTarget before it asks for an icon.
 */
#include "Shortcut.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>

#include "ComPtr.h"

namespace platform {

bool CreateShortcut(const std::wstring& folder, const std::wstring& name, const std::wstring& target,
                    const std::wstring& arguments) {
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.put_void())))
    return false;
  link->SetPath(target.c_str());
  if (!arguments.empty()) link->SetArguments(arguments.c_str());
  // The program starts in its own folder: "C:\Apps\a.exe" gives "C:\Apps".
  std::wstring dir = target.substr(0, target.find_last_of(L'\\'));
  link->SetWorkingDirectory(dir.c_str());
  ComPtr<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, file.put_void()))) return false;
  // The result is not checked, as the folder may already exist; if it could not be made, Save
  // fails.
  SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
  return SUCCEEDED(file->Save((folder + L"\\" + name).c_str(), TRUE));
}

namespace {

// A command line split into the program (without its quotes) and the rest.
void SplitCommandLine(const std::wstring& line, std::wstring& program, std::wstring& arguments) {
  size_t end;
  if (!line.empty() && line[0] == L'"') {
    end = line.find(L'"', 1);
    // For "C:\My App\a.exe" -x in quotes, end is the closing quote and the program is what lies
    // between; without a closing quote the whole rest is the program.
    program = line.substr(1, end == std::wstring::npos ? std::wstring::npos : end - 1);
    end = end == std::wstring::npos ? line.size() : end + 1;
  } else {
    // Without a space find gives npos, and min turns that into the whole line.
    end = std::min(line.find(L' '), line.size());
    program = line.substr(0, end);
  }
  const size_t rest = line.find_first_not_of(L' ', end);
  arguments = rest == std::wstring::npos ? std::wstring() : line.substr(rest);
}

}  // namespace

bool CreateShortcutEx(const std::wstring& folder, const std::wstring& target, const std::wstring& name,
                      size_t nameSize) {
  // nameSize counts the terminator: with 260, a name of 259 characters still passes.
  if (folder.empty() || name.empty() || name.size() >= nameSize) return false;
  std::wstring program, arguments;
  SplitCommandLine(target, program, arguments);
  if (program.empty()) return false;
  return CreateShortcut(folder, name, program, arguments);
}

std::wstring ShortcutTarget(const std::wstring& shortcut) {
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.put_void())))
    return {};
  ComPtr<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, file.put_void()))) return {};
  if (FAILED(file->Load(shortcut.c_str(), STGM_READ))) return {};
  // Zeroed, so a link without a file path yields an empty string.
  wchar_t target[MAX_PATH] = {};
  if (FAILED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH))) return {};
  return target;
}

namespace {

bool IsShortcut(const std::wstring& path) {
  // The length test keeps the pointer inside the string; a bare ".lnk" is no shortcut.
  return path.size() > 4 && _wcsicmp(path.c_str() + path.size() - 4, L".lnk") == 0;
}

HICON FileIcon(const std::wstring& path, unsigned flags) {
  SHFILEINFOW info{};
  if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), SHGFI_ICON | flags)) return nullptr;
  return info.hIcon;
}

}  // namespace

HICON ShellFileIcon(const std::wstring& path, unsigned flags) {
  if (IsShortcut(path)) {
    const std::wstring target = ShortcutTarget(path);
    if (!target.empty())
      if (HICON icon = FileIcon(target, flags)) return icon;
  }
  // Also reached for a shortcut whose target cannot be read or has no icon.
  return FileIcon(path, flags);
}

}  // namespace platform
