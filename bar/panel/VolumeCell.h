// The tabbed panel: a volume cell offers a menu of volume presets and the
// two quiet sound modes. Its picture is the skin's "volume.png", three
// frames side by side (normal, vibrate, silent); it shows the frame of the
// current sound mode and, in the normal mode, the speaker percentage.
#pragma once
#include <vector>

#include "bar/panel/Cell.h"
#include "bar/panel/MenuItemPainter.h"
#include "bar/panel/SoundSources.h"
#include "platform/Handles.h"

namespace orlo {

// Menu ids: a level's item is level + 1; then the two mode items.
inline constexpr UINT kVolumeVibrateItem = 1000;
inline constexpr UINT kVolumeSilentItem = 1001;
inline constexpr int kVolumeFrames = 3;

class VolumeCell;

// Square items as high as the picture plus 10, each showing a frame.
class VolumeMenuPainter : public MenuItemPainter {
 public:
  explicit VolumeMenuPainter(VolumeCell& cell) : cell_(cell) {}
  void MeasureMenuItem(HWND window, MEASUREITEMSTRUCT& item) override;
  void DrawMenuItem(HWND window, const DRAWITEMSTRUCT& item) override;

 private:
  VolumeCell& cell_;
};

class VolumeCell : public Cell {
 public:
  VolumeCell();

  void Draw(HDC dc, const RECT& rect) override;
  void Run(HWND window, int x, int y) override;
  int Kind() const override { return kVolumeCellKind; }
  // "volume" = "column,row" and ",level" per level.
  std::unique_ptr<common::IniNode> ToEntry() const override;
  MenuItemPainter* MenuPainter() override { return &painter_; }

  std::vector<int>& Levels() { return levels_; }
  const std::vector<int>& Levels() const { return levels_; }
  // The level items then the two mode items, owner-drawn, no item data.
  platform::UniqueMenu BuildMenu() const;
  // What a menu choice does: a mode for the mode items, both volumes for a
  // level item (ids 1 to 101); nothing else.
  void RunMenuChoice(UINT id);
  // Frame `frame` of the picture centred in rect.
  void DrawFrame(HDC dc, const RECT& rect, int frame) const;

 private:
  VolumeMenuPainter painter_;
  std::vector<int> levels_;
  SpeakerVolumeSource speaker_;
  RingerVolumeSource ringer_;
};

}  // namespace orlo
