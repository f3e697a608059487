// orlo: the start menu's row of recent programs: one command button per
// program the shell keeps in its TaskSwitch list (values "0" to "19" of
// HKEY_CURRENT_USER\Software\Microsoft\Shell\TaskSwitch), in value order,
// with the program's shell icon and display name.
#pragma once
#include <windows.h>

#include <string>

#include "bar/commands/CommandButton.h"
#include "platform/Handles.h"

namespace orlo {

class RecentProgramButton : public CommandButton {
 public:
  // Asks the shell for the path's icon and display name; a path the shell
  // does not know gives a button without either.
  RecentProgramButton(std::wstring path, bool bigIcons);

  // Starts the program through the shell.
  void Act() override;
  // The icon's size, also when there is no icon.
  SIZE GetSize() const override;
  void Draw(HDC dc, int x, int y) override;
  // The display name.
  std::wstring LabelText() const override;

  HICON Icon() const { return icon_.get(); }

  std::wstring program;
  std::wstring caption;

 private:
  platform::UniqueIcon icon_;
  bool big_;
};

// The list again from the registry: buttons of paths that the old list
// holds (exactly alike) are taken over from it, the rest are made; what is
// left of the old list is destroyed.
CommandButtonList BuildRecentPrograms(CommandButtonList old, bool bigIcons);

}  // namespace orlo
