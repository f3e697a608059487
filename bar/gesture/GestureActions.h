// orlo: the bar's side of the gesture map. The settings keep each of the
// nine actions as data; here each becomes a cell that draws and runs:
//   kind 2  a shortcut cell (the file's own icon, or an image file),
//   kind 6  a direct contact cell (calls the contact's first number; its
//           photo is made when the grid opens, at the grid's cell size),
//   kind 9  a bar message cell (posts to the bar window, with its image).
// A cell is made when it is first asked for and made again once its
// action (or whether pictures are wanted) changed in the settings, so a
// reload or a chooser that assigns a new action needs no other notice.
#pragma once
#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "bar/panel/Cell.h"
#include "common/settings/GestureCells.h"

namespace orlo {

// The action as a cell. Without images nothing is loaded or decoded (a
// shortcut gives up the icon its cell takes); images that cannot be loaded
// leave the cell without one, and it still runs.
std::unique_ptr<Cell> MakeActionCell(const common::GestureAction& action, bool withImage);

// Where an action's image name points: a path as it is, a plain name under
// the skins folder of the program folder.
std::wstring ActionImagePath(const std::wstring& imageName);

// Runs the cell's action with the window that showed it and the release
// point in that window's client coordinates.
void RunCell(Cell& cell, HWND window, int x, int y);

class GestureActions {
 public:
  // The cell of the action at index (0..8), made now if needed; null for an
  // empty cell or an index outside the map. Pictures are made unless the
  // map hides icons.
  Cell* CellOf(const common::GestureMap& map, int index);
  // Every contact cell without a picture yet gets the contact's photo at
  // the cell size less twice the cell's inset each way, or the skin's
  // "nophoto.png" with the contact's name when it has none.
  void MakeContactPhotos(const common::GestureMap& map, SIZE cellSize);
  // The cell made for index, or null while none is made.
  const Cell* MadeCell(int index) const { return made_[index].cell.get(); }
  // Forgets every cell (the settings they came from are gone).
  void Clear();

 private:
  struct Made {
    std::wstring form;  // the action's stored form and whether it has pictures
    std::unique_ptr<Cell> cell;
  };
  std::array<Made, common::kGestureCellCount> made_;
};

}  // namespace orlo
