// Appearance (shared by orlo and orlocfg): the painter of the square cells
// of the gesture grid and the tabbed panel's tab strip: a skinned frame that
// stretches to any cell size without distorting its corners, the empty-cell
// sign and the page arrows. The images belong to the Skin; the painter only
// refers to them.
#pragma once
#include <windows.h>

namespace common {

class Image;

class CellPainter {
 public:
  CellPainter(Image* cell, Image* selectedCell, Image* plus, Image* previousPage, Image* nextPage)
      : cell_(cell), selectedCell_(selectedCell), plus_(plus), previousPage_(previousPage), nextPage_(nextPage) {}
  CellPainter(const CellPainter&) = delete;
  CellPainter& operator=(const CellPainter&) = delete;

  // The cell frame ("gesture_cell_select.png" when selected, else
  // "gesture_cell.png") drawn in nine pieces into rect.
  virtual void DrawBackground(HDC dc, const RECT& rect, bool selected);
  // The empty-cell sign, unscaled and centred in rect.
  virtual void DrawEmpty(HDC dc, const RECT& rect, bool selected);
  // The page arrows, unscaled, top-left corner at the point.
  virtual void DrawNext(HDC dc, POINT point);
  virtual void DrawPrev(HDC dc, POINT point);
  virtual ~CellPainter() = default;

 private:
  Image* cell_;
  Image* selectedCell_;
  Image* plus_;
  Image* previousPage_;
  Image* nextPage_;
};

}  // namespace common
