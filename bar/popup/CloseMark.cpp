// orlo: the close mark.
#include "bar/popup/CloseMark.h"

#include "platform/Handles.h"

namespace orlo {

namespace {

void DrawLine(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// The two diagonals of the square as bands of one-pixel lines, each band
// as wide as a pen of the width would draw a diagonal and cut off along
// the square's sides: a wide pen's round ends come out lumpy at these
// sizes, the bands' ends square and alike.
void DrawWideDiagonals(HDC dc, int left, int top, int right, int bottom, int width, COLORREF colour) {
  platform::UniquePen pen(CreatePen(PS_SOLID, 1, colour));
  platform::SelectScope selected(dc, pen.get());
  // A diagonal stroke of the pen's width covers about 1.4 times as many
  // pixels across a row.
  const int across = (width * 14 + 5) / 10;
  for (int k = -(across - 1) / 2; k <= across / 2; ++k) {
    // Top-left to bottom-right, moved k pixels to the right; LineTo leaves
    // out the last pixel, so each line runs one further.
    if (k >= 0) DrawLine(dc, left + k, top, right + 1, bottom - k + 1);
    else DrawLine(dc, left, top - k, right + k + 1, bottom + 1);
    // Top-right to bottom-left, the same.
    if (k >= 0) DrawLine(dc, right, top + k, left + k - 1, bottom + 1);
    else DrawLine(dc, right + k, top, left - 1, bottom + k + 1);
  }
}

}  // namespace

void DrawCloseMark(HDC dc, const RECT& rect, COLORREF colour) {
  const int height = rect.bottom - rect.top;
  const bool narrow = GetSystemMetrics(SM_CXICON) <= 32;
  const int inset = static_cast<int>(height * (narrow ? 0.3 : 0.25));
  const int width = narrow ? 2 : 4;
  const int left = rect.right - height + inset, right = rect.right - inset;
  const int top = rect.top + inset, bottom = rect.bottom - inset;
  if (!narrow) {
    DrawWideDiagonals(dc, left, top, right, bottom, width, colour);
    return;
  }
  platform::UniquePen pen(CreatePen(PS_SOLID, width, colour));
  platform::SelectScope selected(dc, pen.get());
  DrawLine(dc, left, top, right, bottom);
  DrawLine(dc, right, top, left, bottom);
  // LineTo leaves out the last pixel of each line.
  SetPixel(dc, right, bottom, colour);
  SetPixel(dc, left, bottom, colour);
}

}  // namespace orlo
