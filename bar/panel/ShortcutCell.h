// The tabbed panel: a shortcut cell starts a program or opens a document.
// Its picture is the file's large shell icon; the arguments are kept with
// the cell and written back to the panel file, never passed on.
#pragma once
#include "bar/panel/Cell.h"

namespace orlo {

class ShortcutCell : public Cell {
 public:
  ShortcutCell(std::wstring path, std::wstring arguments);

  // A square of the large icon's height plus the panel's icon margin.
  SIZE GetSize() const override;
  void Run(HWND window, int x, int y) override;
  int Kind() const override { return kShortcutCellKind; }
  std::wstring Arguments() const override { return arguments_; }
  // "app" = "column,row,path[,arguments]"; none without a path.
  std::unique_ptr<common::IniNode> ToEntry() const override;

  const std::wstring& Path() const { return path_; }

 private:
  std::wstring arguments_;
  std::wstring path_;
  bool launchable_ = true;
};

}  // namespace orlo
