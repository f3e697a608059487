// Shell shortcuts (.lnk files): making one for a program, as the shell's
// shortcut creation call does.
#pragma once
#include <string>

namespace platform {

// Writes folder\name (name ends in ".lnk") pointing at target with the given
// arguments. COM must be initialised. Returns false on any failure.
bool CreateShortcut(const std::wstring& folder, const std::wstring& name, const std::wstring& target,
                    const std::wstring& arguments = L"");

}  // namespace platform
