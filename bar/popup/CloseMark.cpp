// orlo: the close mark.
#include "bar/popup/CloseMark.h"

#include "platform/Handles.h"

namespace orlo {

namespace {

void DrawLine(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

}  // namespace

void DrawCloseMark(HDC dc, const RECT& rect, COLORREF colour) {
  const int height = rect.bottom - rect.top;
  const bool narrow = GetSystemMetrics(SM_CXICON) <= 32;
  const int inset = static_cast<int>(height * (narrow ? 0.3 : 0.25));
  platform::UniquePen pen(CreatePen(PS_SOLID, narrow ? 2 : 4, colour));
  platform::SelectScope selected(dc, pen.get());
  const int left = rect.right - height + inset, right = rect.right - inset;
  const int top = rect.top + inset, bottom = rect.bottom - inset;
  DrawLine(dc, left, top, right, bottom);
  DrawLine(dc, right, top, left, bottom);
  if (narrow) {
    // LineTo leaves out the last pixel of each line.
    SetPixel(dc, right, bottom, colour);
    SetPixel(dc, left, bottom, colour);
  }
}

}  // namespace orlo
