// The tabbed panel: a level cell sets the backlight, the speaker volume or
// the ringer volume to its percentage. It shows its on picture while the
// device is at that percentage, else its off picture, with the percentage
// along the bottom. Both pictures are the Skin's.
#pragma once
#include "bar/panel/Cell.h"
#include "bar/panel/LevelSource.h"

namespace orlo {

class LevelCell : public Cell {
 public:
  LevelCell(std::unique_ptr<LevelSource> source, int level, common::Image* onImage, common::Image* offImage);

  void Draw(HDC dc, const RECT& rect) override;
  // The source's SetPercent with the level.
  void Run(HWND window, int x, int y) override;
  int Kind() const override { return kLevelCellKind; }
  // The source's kind name = "column,row,level".
  std::unique_ptr<common::IniNode> ToEntry() const override;

  int Level() const { return level_; }
  void SetLevel(int level) { level_ = level; }
  LevelSource* Source() const { return source_.get(); }
  common::Image* OffImage() const { return offImage_; }

 private:
  common::Image* offImage_;
  std::unique_ptr<LevelSource> source_;
  int level_ = 10;
};

}  // namespace orlo
