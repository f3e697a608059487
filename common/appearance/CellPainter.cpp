// Appearance: the cell painter (see CellPainter.h).
#include "common/appearance/CellPainter.h"

#include "common/image/Image.h"
#include "platform/ImagingFactory.h"

namespace common {

namespace {

// The middle strips that stretch are this many source pixels wide or high.
constexpr LONG kStretchStrip = 50;

// Integer division puts the image in the middle: 32 pixels wide in a rect from 10 to 70 gives 10 +
// 28 / 2 = 24. An image larger than the rect gets a negative offset and starts before the rect's
// edge, since nothing is scaled here.
void DrawCentred(HDC dc, Image& image, const RECT& rect) {
  const SIZE size = image.GetSize();
  image.Draw(dc, rect.left + (rect.right - rect.left - size.cx) / 2, rect.top + (rect.bottom - rect.top - size.cy) / 2);
}

// Nine pieces: unstretched quarter corners, stretched middle strips.
void DrawNineSlice(HDC dc, const platform::ImagingImage& picture, const RECT& d) {
  // The halves round down, so a picture 61 wide has corners of 30 pixels, and source column 30
  // belongs to neither of them.
  const LONG sw = static_cast<LONG>(picture.Width()), sh = static_cast<LONG>(picture.Height());
  const LONG hw = sw / 2, hh = sh / 2, half = kStretchStrip / 2;
  // Each strip is centred on the picture and reuses pixels of the corners: at 100 pixels wide it
  // covers 25 to 75. It stays inside the picture only when that is at least 50 pixels wide and
  // high.
  const LONG midX0 = sw / 2 - half, midX1 = sw / 2 + half, midY0 = sh / 2 - half, midY1 = sh / 2 + half;
  struct Piece {
    RECT destination;
    RECT source;
  };
  // With a 100-pixel frame in a cell 160 wide, the corners keep 50 pixels each and the middle
  // strip is stretched from 50 to 60.
  const Piece pieces[] = {
      {{d.left, d.top, d.left + hw, d.top + hh}, {0, 0, hw, hh}},
      {{d.right - hw, d.top, d.right, d.top + hh}, {sw - hw, 0, sw, hh}},
      {{d.left, d.bottom - hh, d.left + hw, d.bottom}, {0, sh - hh, hw, sh}},
      {{d.right - hw, d.bottom - hh, d.right, d.bottom}, {sw - hw, sh - hh, sw, sh}},
      {{d.left + hw, d.top, d.right - hw, d.top + hh}, {midX0, 0, midX1, hh}},
      {{d.left + hw, d.bottom - hh, d.right - hw, d.bottom}, {midX0, sh - hh, midX1, sh}},
      {{d.left, d.top + hh, d.left + hw, d.bottom - hh}, {0, midY0, hw, midY1}},
      {{d.right - hw, d.top + hh, d.right, d.bottom - hh}, {sw - hw, midY0, sw, midY1}},
      {{d.left + hw, d.top + hh, d.right - hw, d.bottom - hh}, {midX0, midY0, midX1, midY1}},
  };
  // Pieces of zero size (a cell as large as the frame) draw nothing.
  for (const Piece& piece : pieces) picture.DrawPixels(dc, piece.destination, piece.source);
}

}  // namespace

void CellPainter::DrawBackground(HDC dc, const RECT& rect, bool selected) {
  // A missing selected frame does not fall back to the normal one; the cell then gets no
  // background.
  Image* frame = selected ? selectedCell_ : cell_;
  if (!frame) return;
  if (const platform::ImagingImage* picture = frame->NativeImage())
    DrawNineSlice(dc, *picture, rect);
  else
    DrawCentred(dc, *frame, rect);
}

void CellPainter::DrawEmpty(HDC dc, const RECT& rect, bool /*selected*/) {
  if (plus_) DrawCentred(dc, *plus_, rect);
}

void CellPainter::DrawNext(HDC dc, POINT point) {
  if (nextPage_) nextPage_->Draw(dc, point.x, point.y);
}

void CellPainter::DrawPrev(HDC dc, POINT point) {
  if (previousPage_) previousPage_->Draw(dc, point.x, point.y);
}

}  // namespace common
