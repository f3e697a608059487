/*
 * Ties one fixed percentage to a level source: drawing asks the source whether it is at that
 * level, running sets it.
 */
#include "bar/panel/LevelCell.h"

#include "common/settings/IniFile.h"

namespace orlo {

LevelCell::LevelCell(std::unique_ptr<LevelSource> source, int level, common::Image* onImage,
                     common::Image* offImage)
    : offImage_(offImage), source_(std::move(source)), level_(level) {
  // The skin owns both pictures; the flag stops the base class from deleting the on picture.
  SetShared(true);
  SetImage(onImage);
}

void LevelCell::Draw(HDC dc, const RECT& rect) {
  const bool on = source_ && source_->IsCurrentStep(level_);
  DrawCentred(dc, rect, on ? GetImage() : offImage_);
  DrawPercentLabel(dc, rect, level_);
}

void LevelCell::Run(HWND /*window*/, int /*x*/, int /*y*/) {
  if (source_) source_->SetPercent(level_);
}

std::unique_ptr<common::IniNode> LevelCell::ToEntry() const {
  // The line's key comes from the source, so without one there is no line.
  if (!source_) return nullptr;
  return std::make_unique<common::IniNode>(source_->KindName(), PositionText() + L"," + std::to_wstring(level_));
}

}  // namespace orlo
