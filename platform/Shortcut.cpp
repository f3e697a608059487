#include "Shortcut.h"

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "ComPtr.h"

namespace platform {

bool CreateShortcut(const std::wstring& folder, const std::wstring& name, const std::wstring& target,
                    const std::wstring& arguments) {
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.put_void())))
    return false;
  link->SetPath(target.c_str());
  if (!arguments.empty()) link->SetArguments(arguments.c_str());
  std::wstring dir = target.substr(0, target.find_last_of(L'\\'));
  link->SetWorkingDirectory(dir.c_str());
  ComPtr<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, file.put_void()))) return false;
  SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
  return SUCCEEDED(file->Save((folder + L"\\" + name).c_str(), TRUE));
}

}  // namespace platform
