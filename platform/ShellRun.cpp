/*
 * Refuses an empty file name, then fills a SHELLEXECUTEINFOW whose strings point into the caller's
 * arguments and returns whether ShellExecuteExW accepted it.
 */
#include "platform/ShellRun.h"

#include <windows.h>
#include <shellapi.h>

namespace platform {

bool ShellRun(const std::wstring& file, const std::wstring& parameters, int show) {
  if (file.empty()) return false;
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.lpFile = file.c_str();
  info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
  info.nShow = show;
  return ShellExecuteExW(&info) != FALSE;
}

}  // namespace platform
