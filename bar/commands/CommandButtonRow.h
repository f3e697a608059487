// orlo: the command-button row, the view of a popup that shows command
// buttons: an icon row (one cell per visible button, side by side, the
// selected cell highlighted) or, as LabelledCommandList, a list of their
// labels one below the other. A tap or Enter carries out the selected
// button and closes the popup; a hold offers a menu that hides or shows
// buttons and chooses between the two forms, saved in the settings.
#pragma once
#include <windows.h>

#include <vector>

#include "bar/commands/CommandButton.h"
#include "bar/popup/ScrollView.h"
#include "common/OptionBits.h"

namespace orlo {

// Identifiers of the row's context menu; 1..n show the hidden button n - 1.
inline constexpr UINT kCommandRowToggleCustomColors = 11;
inline constexpr UINT kCommandRowHideSelected = 200;
inline constexpr UINT kCommandRowToggleList = 201;

// Custom colours in menus on or off (the skin follows when given, and its
// backgrounds are made again); the settings are saved.
void SwitchCustomColorsInMenu(common::Skin* skin);

class CommandButtonRow : public ScrollView {
 public:
  explicit CommandButtonRow(common::Skin* skin = nullptr) : ScrollView(skin) {}

  // Keeps the skin and the source buttons (not owned; they must outlive the
  // view) and takes the visible ones, in order.
  virtual void SetItems(common::Skin* skin, const CommandButtonList* source);
  // Shows the given buttons (not owned; they must outlive the view), all of
  // them and in this order, without a source list: the notification entries.
  void SetEntries(common::Skin* skin, const std::vector<CommandButton*>& entries);

  // Forgets the visible buttons and stops the motion.
  void OnClosed() override;
  void Paint(HDC dc) override;
  SIZE GetPreferredSize() override;
  int GetRowCount() override { return static_cast<int>(visibleItems.size()); }
  // The row's items are buttons, not menu entries.
  MenuEntry* GetRow(int) override { return nullptr; }
  // Carries out the selected button and closes the popup.
  void Activate() override;
  // Move to the next (previous) button that is still visible; at the end the
  // selection goes to the first (last) one and the answer is false.
  bool SelectNext() override;
  bool SelectPrevious() override;
  int HitTest(int x, int y) override;
  // Tracks the context menu at the hold point and carries out the choice.
  void ShowContextMenu(int x, int y) override;
  RECT GetSelectedRowRect() override;

  // The context menu at a point of the window's client area; the chosen
  // identifier, 0 when cancelled.
  UINT TrackContextMenu(int x, int y);
  // What a context menu choice does (see the identifiers above).
  void RunContextCommand(UINT command);

  // The buttons the view shows (the source's visible ones at SetItems).
  CommandButton* VisibleItem(int index) const;
  // The rectangle of the visible button at index, in client coordinates.
  virtual RECT ItemRect(int index);

  const CommandButtonList* source = nullptr;
  std::vector<CommandButton*> visibleItems;
  bool topLine = true;
  bool bottomLine = false;
  bool reservedFlag = false;

 protected:
  static bool BigIcons();
  // The width of a button's cell in the icon row.
  static int CellWidth(const CommandButton& item);
  // The cell width in the view: on a view narrower than the row (a screen
  // narrower than every button's cell), each cell gives up an equal part of
  // its margin, so every button stays in sight.
  int FittedCellWidth(const CommandButton& item) const;
  // The source buttons that are hidden now, with their source index.
  std::vector<size_t> HiddenSourceItems() const;
  void SetButtonVisible(CommandButton& button, bool visible);
  void DrawSeparators(HDC dc);
};

// The same buttons as a list of their labels, without images. A list
// taller than its view (big icons on a screen turned to landscape) scrolls
// under the pen as every list view does, but only once the pen has moved
// further than a held pen may wander: a press that wobbles is still a tap.
class LabelledCommandList : public CommandButtonRow {
 public:
  using CommandButtonRow::CommandButtonRow;

  // As the row, then measures each button without a size yet from its
  // label in the menu font; the list starts at its first row.
  void SetItems(common::Skin* skin, const CommandButtonList* source) override;
  void Paint(HDC dc) override;
  SIZE GetPreferredSize() override;
  // The row under the point at the current offset; outside the rows the
  // last one.
  int HitTest(int x, int y) override;
  RECT GetSelectedRowRect() override;
  // Moves within the tap-and-hold recogniser's slop of the press leave the
  // rows where they are; further ones scroll them.
  void OnPenMove(int x, int y) override;
  // As the row, then the selected row is scrolled into sight.
  bool SelectNext() override;
  bool SelectPrevious() override;
  // Coming in from below selects the last row and shows it.
  void OnEnterBackward() override;
  // At the current offset.
  RECT ItemRect(int index) override;

 private:
  // The labels start right of an icon's width.
  static int IconColumn();
  void ScrollSelectionIntoSight();
};

}  // namespace orlo
