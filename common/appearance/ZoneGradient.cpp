// Appearance: zone gradients and the two-point gradient fills (see
// ZoneGradient.h).
#include "common/appearance/ZoneGradient.h"

namespace common {

namespace {

// GDI colour channels are 16 bits wide with the intensity in the high byte, so each 8-bit channel
// is shifted up: 0xFF becomes 0xFF00.
TRIVERTEX Vertex(LONG x, LONG y, COLORREF color) {
  return TRIVERTEX{x, y, static_cast<COLOR16>(GetRValue(color) << 8), static_cast<COLOR16>(GetGValue(color) << 8),
                   static_cast<COLOR16>(GetBValue(color) << 8), 0};
}

void FillGradient(HDC dc, const RECT& rect, COLORREF first, COLORREF second, ULONG mode) {
  TRIVERTEX vertices[2] = {Vertex(rect.left, rect.top, first), Vertex(rect.right, rect.bottom, second)};
  // The span joins vertex 0, the upper left corner, to vertex 1, the lower right one; mode decides
  // along which axis the colours blend.
  GRADIENT_RECT span{0, 1};
  GradientFill(dc, vertices, 2, &span, 1, mode);
}

void DrawLine(HDC dc, HPEN pen, int x, int fromY, int toY) {
  platform::SelectScope select(dc, pen);
  MoveToEx(dc, x, fromY, nullptr);
  // LineTo leaves out its end point, so the line covers fromY to toY - 1, which is toY - fromY
  // pixels.
  LineTo(dc, x, toY);
}

}  // namespace

void FillVerticalGradient(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom) {
  FillGradient(dc, rect, top, bottom, GRADIENT_FILL_RECT_V);
}

void FillHorizontalGradient(HDC dc, const RECT& rect, COLORREF left, COLORREF right) {
  FillGradient(dc, rect, left, right, GRADIENT_FILL_RECT_H);
}

ZoneGradient::ZoneGradient(COLORREF color1, COLORREF color2, COLORREF color3, COLORREF color4, COLORREF border)
    : Color1(color1), Color4(color4), Color2(color2), Color3(color3), Border(border) {}

void ZoneGradient::PaintAt(HDC dc, const RECT& rect, int leftOffset, int rightOffset) {
  // Both offsets count from the left edge: with left 10, offsets 5 and 20 paint from 15 to 30. The
  // virtual Paint does the work, so an override of it also applies here and the height is
  // remembered.
  Paint(dc, RECT{rect.left + leftOffset, rect.top, rect.left + rightOffset, rect.bottom});
}

void ZoneGradient::Paint(HDC dc, const RECT& rect) {
  height_ = rect.bottom - rect.top;
  if (height_ >= 4) {
    // An odd height gives the extra row to the lower part: top 10 and height 5 put middle at 12,
    // so two rows lie above it and three below.
    const LONG middle = rect.top + height_ / 2;
    FillVerticalGradient(dc, RECT{rect.left, rect.top, rect.right, middle}, Color1, Color2);
    FillVerticalGradient(dc, RECT{rect.left, middle, rect.right, rect.bottom}, Color3, Color4);
  } else {
    FillVerticalGradient(dc, rect, Color1, Color3);
  }
}

// Needs an earlier Paint, since height_ is 0 until then and both lines would be empty. The pens
// are made at the first call and kept, so a changed Color1 or Border shows only after Reset.
void ZoneGradient::DrawSeparator(HDC dc, int top, int x) {
  if (!color1Pen_) color1Pen_.reset(CreatePen(PS_SOLID, 1, Color1));
  if (!borderPen_) borderPen_.reset(CreatePen(PS_SOLID, 1, Border));
  DrawLine(dc, color1Pen_.get(), x, 0, height_);
  DrawLine(dc, borderPen_.get(), x + 1, top, top + height_);
}

void ZoneGradient::Reset() {
  color1Pen_.reset();
  borderPen_.reset();
}

}  // namespace common
