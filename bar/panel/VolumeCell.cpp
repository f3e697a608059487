/*
 * Shows the current sound mode as a cell and lets the user change it from an owner-drawn menu. A
 * tap builds the menu from the cell's levels, tracks it and turns the returned id into a sound
 * mode or a percentage for both speaker and ringer. The painter draws the items through the cell's
 * own DrawFrame, so cell and menu share one picture; without a picture neither draws anything.
 */
#include "bar/panel/VolumeCell.h"

#include "bar/panel/CellMenu.h"
#include "common/settings/IniFile.h"
#include "platform/Sound.h"

namespace orlo {

namespace {

// Level 100 plus 1, the largest id BuildMenu gives to a level.
constexpr UINT kHighestLevelItem = 101;

}  // namespace

void VolumeMenuPainter::MeasureMenuItem(HWND /*window*/, MEASUREITEMSTRUCT& item) {
  const common::Image* image = cell_.GetImage();
  if (!image) return;
  // The frames lie side by side, so the picture's height serves as the width of one frame: a
  // height of 32 gives items of 42 by 42.
  const UINT side = static_cast<UINT>(image->GetSize().cy + 10);
  item.itemWidth = side;
  item.itemHeight = side;
}

void VolumeMenuPainter::DrawMenuItem(HWND /*window*/, const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_MENU || !cell_.GetImage()) return;
  // The selected item keeps the menu colour, the others are highlighted.
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(item.itemState == ODS_SELECTED ? COLOR_MENU : COLOR_HIGHLIGHT));
  if (item.itemID == kVolumeVibrateItem) {
    cell_.DrawFrame(item.hDC, item.rcItem, 1);
  } else if (item.itemID == kVolumeSilentItem) {
    cell_.DrawFrame(item.hDC, item.rcItem, 2);
  } else if (item.itemID < kVolumeVibrateItem) {
    // The id carries the level: item 51 is labelled 50 percent.
    cell_.DrawFrame(item.hDC, item.rcItem, 0);
    DrawPercentLabel(item.hDC, item.rcItem, static_cast<int>(item.itemID) - 1);
  }
}

VolumeCell::VolumeCell() : painter_(*this) {}

void VolumeCell::DrawFrame(HDC dc, const RECT& rect, int frame) const {
  common::Image* image = GetImage();
  if (!image) return;
  // Half the spare space goes on each side: a frame of 32 in a rectangle 48 wide starts 8 pixels
  // in.
  const int side = image->GetSize().cy;
  image->DrawFrames(dc, rect.left + (rect.right - rect.left - side) / 2, rect.top + (rect.bottom - rect.top - side) / 2,
                    frame, kVolumeFrames);
}

void VolumeCell::Draw(HDC dc, const RECT& rect) {
  if (!GetImage()) return;
  // The mode number is used directly as the frame number, so the picture's frames must keep the
  // order of the modes.
  const int frame = ReadSoundMode();
  DrawFrame(dc, rect, frame);
  if (frame == 0) DrawPercentLabel(dc, rect, speaker_.GetPercent());
}

platform::UniqueMenu VolumeCell::BuildMenu() const {
  platform::UniqueMenu menu(CreatePopupMenu());
  if (!menu) return menu;
  for (int level : levels_)
    // A level outside 0..100 would give an id no choice can be told from.
    if (level >= 0 && level <= 100) AppendMenuW(menu.get(), MF_OWNERDRAW, static_cast<UINT>(level + 1), nullptr);
  AppendMenuW(menu.get(), MF_OWNERDRAW, kVolumeVibrateItem, nullptr);
  AppendMenuW(menu.get(), MF_OWNERDRAW, kVolumeSilentItem, nullptr);
  return menu;
}

// An id of 0, from a menu closed without a choice, matches no branch. That is why level 0 has id
// 1.
void VolumeCell::RunMenuChoice(UINT id) {
  if (id == kVolumeVibrateItem) {
    SendTaskbarSoundMessage(platform::sound::kSoundVibrate);
  } else if (id == kVolumeSilentItem) {
    SendTaskbarSoundMessage(platform::sound::kSoundSilent);
  } else if (id >= 1 && id <= kHighestLevelItem) {
    speaker_.SetPercent(static_cast<int>(id) - 1);
    ringer_.SetPercent(static_cast<int>(id) - 1);
  }
}

void VolumeCell::Run(HWND window, int x, int y) {
  platform::UniqueMenu menu = BuildMenu();
  if (menu) RunMenuChoice(TrackCellMenu(menu.get(), window, x, y));
}

std::unique_ptr<common::IniNode> VolumeCell::ToEntry() const {
  std::wstring value = PositionText();
  // Levels are written in list order, including those outside 0 to 100 that BuildMenu leaves out.
  for (int level : levels_) value += L"," + std::to_wstring(level);
  return std::make_unique<common::IniNode>(L"volume", value);
}

}  // namespace orlo
