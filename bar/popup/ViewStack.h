// orlo: up to three list views stacked in one popup (a row of recent
// programs above the start menu, the task list above the command buttons).
// It lays them out, paints each inside its own area and routes the stylus,
// the keys and the timers to the child that has the focus or owns them.
#pragma once
#include <windows.h>

#include <array>
#include <memory>

#include "bar/popup/ScrollView.h"

namespace orlo {

class ViewStack : public ScrollView {
 public:
  enum Slot { kTop = 0, kMiddle = 1, kBottom = 2 };

  explicit ViewStack(common::Skin* appearance = nullptr) : ScrollView(appearance) {}

  // Top and bottom children get their preferred heights, the middle one
  // the rest and the focus. When the three do not fit, the middle one keeps
  // up to half of what the top leaves, and the bottom one gets the rest.
  void Attach(HWND window, const RECT& rect) override;
  void OnClosed() override;
  void Paint(HDC dc) override;
  // The widest child and the children's heights, within the screen below
  // the system taskbar and within the maximum width.
  SIZE GetPreferredSize() override;
  void OnTimer(UINT_PTR id) override;
  bool OnPenDown(int x, int y) override;
  void OnPenUp(int x, int y) override;
  void OnPenMove(int x, int y) override;
  // The number of present children; the stack has no rows of its own.
  int GetRowCount() override;
  MenuEntry* GetRow(int index) override;
  bool OnLeft() override;
  bool OnRight() override;
  // At the end of the focused child's rows the focus moves on to the next
  // present child, which is told it was entered.
  bool OnDown() override;
  bool OnUp() override;
  // The focused child's selected row: held, its context menu; else it is
  // activated.
  void Activate() override;
  // Owner-drawn menu items belong to the menu the focused child shows.
  void OnMeasureItem(HWND window, LPARAM lParam) override;
  void OnDrawItem(HWND window, LPARAM lParam) override;

  // Replaces a child (null empties the slot).
  void SetChild(Slot slot, std::unique_ptr<ScrollView> child);
  ScrollView* Child(Slot slot) const { return children_[slot].get(); }
  ScrollView* FocusedChild() const { return focused_; }
  int FocusedIndex() const { return focusIndex_; }
  // Gives the focus to a present child and repaints the window.
  void FocusChild(int index);

  // 0 = no limit.
  int maxWidth = 0;

 private:
  // The next present child going forward (+1) or back (-1) from the
  // focused one, wrapping around; -1 when there is none.
  int NextPresent(int step) const;

  std::array<std::unique_ptr<ScrollView>, 3> children_;
  int focusIndex_ = -1;
  ScrollView* focused_ = nullptr;
};

}  // namespace orlo
