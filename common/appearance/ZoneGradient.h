// Appearance (shared by orlo and orlocfg): the vertical two-part gradient
// with a border colour that paints one zone of the battery, memory and
// level indicators. Colours are 0x00BBGGRR values.
#pragma once
#include <windows.h>

#include "platform/Handles.h"

namespace common {

// One GradientFill from top colour to bottom colour over rect.
void FillVerticalGradient(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom);
// One GradientFill from left colour to right colour over rect.
void FillHorizontalGradient(HDC dc, const RECT& rect, COLORREF left, COLORREF right);

class ZoneGradient {
 public:
  ZoneGradient() = default;
  ZoneGradient(COLORREF color1, COLORREF color2, COLORREF color3, COLORREF color4, COLORREF border);
  ZoneGradient(const ZoneGradient&) = delete;
  ZoneGradient& operator=(const ZoneGradient&) = delete;
  virtual ~ZoneGradient() = default;

  // Paints rect narrowed to the span from left + leftOffset to
  // left + rightOffset.
  virtual void PaintAt(HDC dc, const RECT& rect, int leftOffset, int rightOffset);
  // From 4 pixels high: the upper half from Color1 to Color2 and the lower
  // half from Color3 to Color4; lower rectangles one gradient from Color1
  // to Color3. Remembers the height.
  virtual void Paint(HDC dc, const RECT& rect);
  // The height last painted.
  virtual int GetHeight() const { return height_; }
  // A grid line: Color1 from (x, 0) down the last height, then Border from
  // (x + 1, top) down the last height.
  virtual void DrawSeparator(HDC dc, int top, int x);
  // Deletes the cached pens (before a colour changes).
  virtual void Reset();

  COLORREF Color1 = 0;
  COLORREF Color4 = 0;
  COLORREF Color2 = 0;
  COLORREF Color3 = 0;
  COLORREF Border = 0;

 private:
  int height_ = 0;
  platform::UniquePen color1Pen_;
  platform::UniquePen borderPen_;
};

}  // namespace common
