// Shell shortcuts (.lnk files): making one for a program, as the shell's
// shortcut creation call does, reading where one points, and its icon.
#pragma once
#include <windows.h>

#include <string>

namespace platform {

// Writes folder\name (name ends in ".lnk") pointing at target with the given
// arguments. COM must be initialised. Returns false on any failure.
bool CreateShortcut(const std::wstring& folder, const std::wstring& name, const std::wstring& target,
                    const std::wstring& arguments = L"");

// The shell's shortcut creation call of the device: writes folder\name
// (name ends in ".lnk", shorter than nameSize characters) pointing at the
// command line target: a program path, in double quotes when it holds
// spaces, followed by its arguments. A shortcut of that name is replaced.
// COM must be initialised. False on any failure.
bool CreateShortcutEx(const std::wstring& folder, const std::wstring& target, const std::wstring& name,
                      size_t nameSize);

// The program or document a shortcut points at; empty when the file is no
// shortcut that can be read. COM must be initialised.
std::wstring ShortcutTarget(const std::wstring& shortcut);

// The shell's icon of a file (SHGetFileInfoW with SHGFI_ICON and the flags
// given), as the device's shell gives it: a shortcut (".lnk") shows the
// icon of what it points at. The caller owns the icon; null when the shell
// has none. COM must be initialised for shortcuts.
HICON ShellFileIcon(const std::wstring& path, unsigned flags);

}  // namespace platform
