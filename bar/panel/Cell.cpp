/*
 * Holds a cell's picture and grid position, draws the picture centred and writes the position as
 * text for the panel file. The shared flag decides who frees the picture: an unshared one is
 * deleted here, on replacement or destruction.
 */
#include "bar/panel/Cell.h"

#include "common/appearance/ShadowText.h"
#include "common/image/ImageLoader.h"
#include "common/settings/IniFile.h"
#include "platform/Handles.h"

namespace orlo {

Cell::~Cell() {
  if (!sharedImage_) delete image_;
}

void Cell::SetImage(common::Image* image) {
  // Setting the picture already held must not delete it, since the same pointer is kept.
  if (image_ != image && !sharedImage_) delete image_;
  image_ = image;
}

SIZE Cell::GetSize() const {
  if (!image_) return {common::kDefaultImageSide, common::kDefaultImageSide};
  return image_->GetSize();
}

void Cell::DrawCentred(HDC dc, const RECT& rect, common::Image* image) {
  if (!image) {
    Rectangle(dc, rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2);
    return;
  }
  const SIZE size = image->GetSize();
  // A 32 pixel image in a 48 pixel wide rect starts 8 in; a larger one overhangs both sides about
  // evenly.
  image->Draw(dc, rect.left + (rect.right - rect.left - size.cx) / 2, rect.top + (rect.bottom - rect.top - size.cy) / 2,
              common::kLargeIcon);
}

void Cell::Draw(HDC dc, const RECT& rect) { DrawCentred(dc, rect, image_); }

std::wstring Cell::PositionText() const { return std::to_wstring(column_) + L"," + std::to_wstring(row_); }

std::unique_ptr<common::IniNode> Cell::ToEntry() const {
  return std::make_unique<common::IniNode>(L"err", PositionText());
}

void DrawPercentLabel(HDC dc, const RECT& rect, int percent) {
  common::BarTextFont();  // the height is known once the font is built
  const RECT strip{rect.left, rect.bottom - common::BarTextHeight(), rect.right, rect.bottom};
  common::DrawShadowText(dc, strip, std::to_wstring(percent) + L"%", true);
}

}  // namespace orlo
