/*
 * Builds a cell from a file path, starts that path on a tap and turns the cell back into its "app"
 * line.
 */
#include "bar/panel/ShortcutCell.h"

#include "common/image/ImageLoader.h"
#include "common/settings/IniFile.h"
#include "platform/ShellRun.h"

namespace orlo {

ShortcutCell::ShortcutCell(std::wstring path, std::wstring arguments)
    : arguments_(std::move(arguments)), path_(std::move(path)) {
  // The parameter was moved from above, so the picture has to be made from path_.
  SetImage(new common::FileIconImage(path_, common::kLargeIcon));
}

SIZE ShortcutCell::GetSize() const {
  const int side = GetSystemMetrics(SM_CYICON) + common::IconMargin();
  return {side, side};
}

void ShortcutCell::Run(HWND /*window*/, int /*x*/, int /*y*/) {
  // Failures are not reported: the panel has no place to show them.
  if (launchable_ && !path_.empty()) platform::ShellRun(path_);
}

std::unique_ptr<common::IniNode> ShortcutCell::ToEntry() const {
  // WriteTabSet skips a null entry, so a cell without a path disappears from the file at the next
  // save.
  if (path_.empty()) return nullptr;
  std::wstring value = PositionText() + L"," + path_;
  if (!arguments_.empty()) value += L"," + arguments_;
  return std::make_unique<common::IniNode>(L"app", value);
}

}  // namespace orlo
