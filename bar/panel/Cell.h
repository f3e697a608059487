// The tabbed panel: one square of its grid, or one action of the gesture
// map. A cell has a picture, a grid position, draws itself into a rectangle,
// runs its action and gives its own line of the panel file.
//
// The virtual operations keep the order of the cell's operation table.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "common/image/Image.h"

namespace common {
class IniNode;
}

namespace orlo {

class MenuItemPainter;

// The numbers Kind returns; the gesture map stores them too.
inline constexpr int kShortcutCellKind = 2;
inline constexpr int kLevelCellKind = 5;
inline constexpr int kContactCellKind = 6;
inline constexpr int kVolumeCellKind = 7;
inline constexpr int kLockCellKind = 8;
inline constexpr int kBarMessageCellKind = 9;

class Cell {
 public:
  Cell() = default;
  Cell(const Cell&) = delete;
  Cell& operator=(const Cell&) = delete;

  // 0: the previous image is destroyed (unless shared), the new one kept.
  virtual void SetImage(common::Image* image);
  virtual common::Image* GetImage() const { return image_; }
  // 2: the image's size, or 16 by 16 without one.
  virtual SIZE GetSize() const;
  // 3: the image centred in rect, as a large icon; without an image a
  // rectangle 2 pixels inside rect with the DC's pen and brush.
  virtual void Draw(HDC dc, const RECT& rect);
  // 4: runs the cell's action; x, y: the stylus in window's client area.
  virtual void Run(HWND /*window*/, int /*x*/, int /*y*/) {}
  virtual int Kind() const = 0;
  virtual int ReservedSlot6() const { return 0; }
  virtual std::wstring Arguments() const { return {}; }
  // 8: the cell's line of the panel file; null when it gives none.
  virtual std::unique_ptr<common::IniNode> ToEntry() const;
  virtual void ReservedSlot9() {}
  // 10: the painter of the owner-drawn menu the cell shows while it runs.
  virtual MenuItemPainter* MenuPainter() { return nullptr; }
  virtual int GetRow() const { return row_; }
  virtual void SetRow(int row) { row_ = row; }
  virtual int GetColumn() const { return column_; }
  virtual void SetColumn(int column) { column_ = column; }
  virtual void SetPosition(int column, int row) {
    column_ = column;
    row_ = row;
  }
  virtual void ReservedSlot16() {}
  virtual int GetTag() const { return tag_; }
  virtual void SetTag(int tag) { tag_ = tag; }
  // 19: destroys the image unless shared.
  virtual ~Cell();

  bool SharedImage() const { return sharedImage_; }

 protected:
  // The image belongs to the Skin: the cell never destroys it.
  void SetShared(bool shared) { sharedImage_ = shared; }
  // The image centred in rect; the base drawing of Draw.
  static void DrawCentred(HDC dc, const RECT& rect, common::Image* image);
  // The "%d,%d" of column and row.
  std::wstring PositionText() const;

 private:
  bool sharedImage_ = false;
  common::Image* image_ = nullptr;
  int row_ = 0;
  int column_ = 0;
  int tag_ = 0;
};

// "%d%%" of percent, centred in the bottom strip of rect that is as high as
// the bar text, with the bar's shadowed text: the label of the level and
// volume cells.
void DrawPercentLabel(HDC dc, const RECT& rect, int percent);

}  // namespace orlo
