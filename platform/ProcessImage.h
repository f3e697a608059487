// The program file of a running process, as the device names it. On the
// device a process identifier also serves as the module handle of its
// executable for GetModuleFileNameW; on the stand-in platform the process
// is opened and asked for its image path.
#pragma once
#include <windows.h>

#include <string>

namespace platform {

// Longest path the device's module-name call returns, terminator included.
inline constexpr DWORD kProcessImagePathUnits = 260;

// The full path of the process's program file ("C:\...\name.exe"), at most
// kProcessImagePathUnits - 1 units; empty when the process is gone or
// cannot be asked.
std::wstring ProcessImagePath(DWORD processId);

// The program file of the process that owns the window; empty when the
// window or its process is gone.
std::wstring WindowProcessImagePath(HWND window);

}  // namespace platform
