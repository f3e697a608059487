// The program file of a running process (see ProcessImage.h).
#include "platform/ProcessImage.h"

#include <string_view>

#include "platform/Handles.h"

namespace platform {

namespace {

// The device names files by drive path only; drop a Win32 long-path prefix
// the stand-in may hand back.
std::wstring InDeviceForm(std::wstring path) {
  constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
  if (path.starts_with(kLongPrefix)) path.erase(0, kLongPrefix.size());
  if (path.size() >= kProcessImagePathUnits) path.resize(kProcessImagePathUnits - 1);
  return path;
}

}  // namespace

std::wstring ProcessImagePath(DWORD processId) {
  if (processId == 0) return {};
  UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return {};
  // The stand-in's paths may be longer than the device's; ask with room to
  // spare and cut to the device's length afterwards.
  std::wstring path(MAX_PATH * 4, L'\0');
  DWORD length = static_cast<DWORD>(path.size());
  if (!QueryFullProcessImageNameW(process.get(), 0, path.data(), &length)) return {};
  path.resize(length);
  return InDeviceForm(std::move(path));
}

std::wstring WindowProcessImagePath(HWND window) {
  DWORD processId = 0;
  if (!GetWindowThreadProcessId(window, &processId)) return {};
  return ProcessImagePath(processId);
}

}  // namespace platform
