// orlo: the command-button row and its labelled list form.
#include "bar/commands/CommandButtonRow.h"

#include <algorithm>
#include <cstdlib>

#include "bar/core/AppState.h"
#include "bar/core/ModalLoop.h"
#include "bar/core/MenuFont.h"
#include "common/lang/LangTable.h"
#include "common/settings/Settings.h"
#include "common/appearance/Skin.h"
#include "common/TextIds.h"
#include "platform/Handles.h"
#include "platform/TapAndHold.h"

namespace orlo {

namespace {

// Without a skin, this and the helpers below fall back to system colours and stock objects. The
// caller only borrows what they return and must not delete it.
HBRUSH SelectionBrush(common::Skin* skin) {
  return skin ? skin->MenuSelectedBackgroundBrush() : GetSysColorBrush(COLOR_HIGHLIGHT);
}
COLORREF TextColour(common::Skin* skin) { return skin ? skin->MenuTextColor() : GetSysColor(COLOR_MENUTEXT); }
COLORREF SelectedTextColour(common::Skin* skin) {
  return skin ? skin->MenuSelectedTextColor() : GetSysColor(COLOR_HIGHLIGHTTEXT);
}
HPEN SeparatorPen(common::Skin* skin) {
  return skin ? skin->SeparatorPen() : static_cast<HPEN>(GetStockObject(BLACK_PEN));
}

const std::wstring& Text(int number) { return common::GetLangTable().GetText(number); }

void AppendString(HMENU menu, UINT id, const std::wstring& text, UINT flags = 0) {
  AppendMenuW(menu, MF_STRING | flags, id, text.c_str());
}

// The main menu takes the submenu over when it is appended: it then leaves
// the owner, as the main menu destroys it.
void AppendSubmenu(HMENU menu, platform::UniqueMenu& submenu, const std::wstring& text) {
  // The owner lets go only when the append succeeded; after a failure it still holds the submenu
  // and destroys it.
  if (AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu.get()), text.c_str())) submenu.release();
}

}  // namespace

// The new choice reaches the skin before its backgrounds are dropped and built again, so that they
// are made for the new setting. Without a skin the setting is still flipped and saved.
void SwitchCustomColorsInMenu(common::Skin* skin) {
  common::Settings& settings = common::GetSettings();
  settings.SetCustomColorsInMenu(!settings.GetCustomColorsInMenu());
  if (skin) {
    skin->SetCustomColors(settings.GetCustomColorsInMenu());
    skin->ResetBackgrounds();
    skin->BuildBackgrounds();
  }
  settings.SaveSettings();
}

// --- the icon row ---

bool CommandButtonRow::BigIcons() {
  return (common::GetSettings().barOptions->Options & kOptionBigMenuIcons) != 0;
}

// The cell is the icon metric plus 6, or the image plus 6 once the image alone fills that minimum.
// With 16-pixel small icons the minimum is 22: an image 20 wide gets 22, one 22 wide gets 28.
int CommandButtonRow::CellWidth(const CommandButton& item) {
  int least = GetSystemMetrics(BigIcons() ? SM_CXICON : SM_CXSMICON) + 6;
  int width = item.GetSize().cx;
  return width >= least ? width + 6 : least;
}

void CommandButtonRow::SetItems(common::Skin* skin, const CommandButtonList* source_) {
  appearance = skin;
  source = source_;
  visibleItems.clear();
  // A null source leaves the view empty, as visibleItems is already cleared.
  if (!source) return;
  for (const auto& button : *source) {
    if (!button->IsVisible()) continue;
    // Loaded now so that the size the popup asks for is the painted one.
    if (skin) button->EnsureImage(*skin, BigIcons());
    visibleItems.push_back(button.get());
  }
}

void CommandButtonRow::SetEntries(common::Skin* skin, const std::vector<CommandButton*>& entries) {
  appearance = skin;
  // Without a source the context menu has no hidden buttons to offer, and RunContextCommand
  // ignores the button identifiers.
  source = nullptr;
  visibleItems = entries;
  if (skin)
    for (CommandButton* entry : visibleItems) entry->EnsureImage(*skin, BigIcons());
}

CommandButton* CommandButtonRow::VisibleItem(int index) const {
  return index >= 0 && index < static_cast<int>(visibleItems.size()) ? visibleItems[index] : nullptr;
}

void CommandButtonRow::OnClosed() {
  // Only the borrowed pointers go; the source stays set, and SetItems or SetEntries must fill the
  // view again before it can show anything.
  visibleItems.clear();
  StopScrolling();
}

int CommandButtonRow::FittedCellWidth(const CommandButton& item) const {
  const int natural = CellWidth(item);
  const int room = rect.right - rect.left;
  // Before the view has a width there is nothing to fit into, so the natural width stands.
  if (room <= 0 || visibleItems.empty()) return natural;
  int total = 0;
  for (CommandButton* each : visibleItems) total += CellWidth(*each);
  if (total <= room) return natural;
  const int count = static_cast<int>(visibleItems.size());
  // Rounded up, so that the cuts together cover the whole excess. Eight cells of 38 need 304; in a
  // room of 280 each gives up (24 + 7) / 8 = 3, and 8 * 35 is exactly 280.
  const int cut = (total - room + count - 1) / count;
  // A cell never gets narrower than its image, so on a very narrow view the row can still run past
  // the right edge.
  return std::max(static_cast<int>(item.GetSize().cx), natural - cut);
}

// Adds up the same fitted widths as Paint, so that hits and highlight match what is drawn; a
// change to one must be made in the other. The cell starts a pixel below the top to spare the
// separator line. An index out of range gives an empty rectangle.
RECT CommandButtonRow::ItemRect(int index) {
  int x = rect.left;
  for (int i = 0; i < static_cast<int>(visibleItems.size()); ++i) {
    int width = FittedCellWidth(*visibleItems[i]);
    if (i == index) return {x, rect.top + 1, x + width, rect.bottom};
    x += width;
  }
  return {};
}

void CommandButtonRow::DrawSeparators(HDC dc) {
  HGDIOBJ oldPen = SelectObject(dc, SeparatorPen(GetAppearance()));
  if (topLine) {
    MoveToEx(dc, rect.left, rect.top, nullptr);
    LineTo(dc, rect.right, rect.top);
  }
  if (bottomLine) {
    // The bottom edge lies outside the rectangle, so the last line of pixels inside it is bottom -
    // 1.
    MoveToEx(dc, rect.left, rect.bottom - 1, nullptr);
    LineTo(dc, rect.right, rect.bottom - 1);
  }
  SelectObject(dc, oldPen);
}

void CommandButtonRow::Paint(HDC dc) {
  common::Skin* skin = GetAppearance();
  SetBkMode(dc, TRANSPARENT);
  // Without a menu font nothing is selected, and the null oldFont skips the restoring at the end.
  HGDIOBJ oldFont = MenuFont() ? SelectObject(dc, MenuFont()) : nullptr;
  int x = rect.left;
  for (int i = 0; i < static_cast<int>(visibleItems.size()) && x < rect.right; ++i) {
    CommandButton& item = *visibleItems[i];
    int width = FittedCellWidth(item);
    if (i == selection && hasFocus) {
      RECT cell{x, rect.top + 1, x + width, rect.bottom};
      FillRect(dc, &cell, SelectionBrush(skin));
    }
    SIZE size = item.GetSize();
    // Centres the image in its cell: 32 pixels in a cell of 38 start 3 from its left edge.
    item.Draw(dc, x + (width - size.cx) / 2, rect.top + (ViewHeight() - size.cy) / 2);
    x += width;
  }
  DrawSeparators(dc);
  if (oldFont) SelectObject(dc, oldFont);
}

SIZE CommandButtonRow::GetPreferredSize() {
  const bool big = BigIcons();
  const int least = GetSystemMetrics(big ? SM_CXICON : SM_CXSMICON) + 6;
  const int lowest = GetSystemMetrics(big ? SM_CYICON : SM_CYSMICON) + 6;
  int width = 0;
  int height = 0;
  for (CommandButton* item : visibleItems) {
    // The natural widths are asked for here, not the fitted ones; cells shrink only when the view
    // ends up with less room than this.
    width += CellWidth(*item);
    int h = item->GetSize().cy;
    height = std::max(height, h < lowest ? least : h);
  }
  return {width + 3, height};
}

int CommandButtonRow::HitTest(int x, int y) {
  POINT point{x, y};
  for (int i = 0; i < GetRowCount(); ++i) {
    RECT cell = ItemRect(i);
    if (PtInRect(&cell, point)) return i;
  }
  return -1;
}

RECT CommandButtonRow::GetSelectedRowRect() { return VisibleItem(selection) ? ItemRect(selection) : RECT{}; }

bool CommandButtonRow::SelectNext() {
  const int count = GetRowCount();
  // The visibility is asked again because visibleItems dates from SetItems, and the context menu
  // may have hidden a button since. A selection of -1 starts the search at the first button.
  for (int i = std::max(selection + 1, 0); i < count; ++i) {
    if (visibleItems[i]->IsVisible()) {
      selection = i;
      Repaint();
      return true;
    }
  }
  selection = 0;
  Repaint();
  return false;
}

bool CommandButtonRow::SelectPrevious() {
  const int count = GetRowCount();
  // A selection past the end is first pulled back to the last button. With no buttons the loop
  // does not run and the selection stays as it is.
  for (int i = std::min(selection - 1, count - 1); i >= 0; --i) {
    if (visibleItems[i]->IsVisible()) {
      selection = i;
      Repaint();
      return true;
    }
  }
  if (count > 0) selection = count - 1;
  Repaint();
  return false;
}

void CommandButtonRow::Activate() {
  // The pointer is taken before the popup closes, as OnClosed empties visibleItems. The button
  // itself belongs to the source or the caller and outlives the view, so it can still act
  // afterwards.
  CommandButton* item = VisibleItem(selection);
  if (!item) return;
  // The popup goes first: a popup destroyed after a command brought another
  // window forward would leave no window in front.
  ClosePopup();
  item->Act();
}

// --- the context menu ---

std::vector<size_t> CommandButtonRow::HiddenSourceItems() const {
  std::vector<size_t> hidden;
  if (!source) return hidden;
  // Reads the visibility as it is now, so a button hidden since SetItems is listed although
  // visibleItems still holds it.
  for (size_t i = 0; i < source->size(); ++i)
    if (!(*source)[i]->IsVisible()) hidden.push_back(i);
  return hidden;
}

UINT CommandButtonRow::TrackContextMenu(int x, int y) {
  platform::UniqueMenu menu(CreatePopupMenu());
  platform::UniqueMenu hiddenMenu(CreatePopupMenu());
  platform::UniqueMenu viewMenu(CreatePopupMenu());
  // A failure to make a menu answers 0, as a cancelled menu does, and RunContextCommand does
  // nothing for 0.
  if (!menu || !hiddenMenu || !viewMenu) return 0;
  const std::vector<size_t> hidden = HiddenSourceItems();
  // The identifier is the source index plus 1, which keeps 0 free for cancelling. The source must
  // stay at ten buttons or fewer: index 10 would get 11, the identifier of the custom colours
  // switch.
  for (size_t index : hidden)
    AppendString(hiddenMenu.get(), static_cast<UINT>(index + 1), (*source)[index]->LabelText());

  if (VisibleItem(selection)) {
    AppendString(menu.get(), kCommandRowHideSelected, Text(common::kTextHideButton));
    if (!hidden.empty()) AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  }
  // An unused submenu goes with its owner.
  if (!hidden.empty()) AppendSubmenu(menu.get(), hiddenMenu, Text(common::kTextAdd));

  const common::Settings& settings = common::GetSettings();
  // The entry names the background image, the opposite of custom colours, so it is checked while
  // custom colours are off.
  AppendString(viewMenu.get(), kCommandRowToggleCustomColors, Text(common::kTextUseBackgroundImage),
               settings.GetCustomColorsInMenu() ? 0 : MF_CHECKED);
  AppendString(viewMenu.get(), kCommandRowToggleList, Text(common::kTextShowAsList),
               (settings.barOptions->Options & kOptionCommandButtonsAsList) ? MF_CHECKED : 0);
  if (!hidden.empty()) AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  AppendSubmenu(menu.get(), viewMenu, Text(common::kTextViewMenu));

  POINT at{x, y};
  if (window) ClientToScreen(window, &at);
  const ModalLoopScope menuLoop;
  // TPM_RETURNCMD hands the choice back as the result instead of posting WM_COMMAND to the window.
  // The modal loop scope lasts until the menu is gone.
  return static_cast<UINT>(
      TrackPopupMenuEx(menu.get(), TPM_RETURNCMD, at.x, at.y, window, nullptr));
}

void CommandButtonRow::ShowContextMenu(int x, int y) { RunContextCommand(TrackContextMenu(x, y)); }

void CommandButtonRow::SetButtonVisible(CommandButton& button, bool visible) {
  button.visible = visible;
  common::Settings& settings = common::GetSettings();
  uint32_t& options = settings.barOptions->taskPanel.options;
  // The saved bits follow IsVisible, which a derived button may override, rather than the flag
  // just set. Hiding a button with mask 0x04 turns options 0x07 into 0x03. The view's visibleItems
  // is left alone.
  if (button.IsVisible())
    options |= button.mask;
  else
    options &= ~button.mask;
  settings.SaveSettings();
}

void CommandButtonRow::RunContextCommand(UINT command) {
  common::Settings& settings = common::GetSettings();
  if (command == kCommandRowToggleCustomColors) {
    // The popup closes before the skin it paints with has its backgrounds dropped and rebuilt.
    ClosePopup();
    SwitchCustomColorsInMenu(GetAppearance());
  } else if (command == kCommandRowToggleList) {
    // Flips the one bit in the saved options; this view keeps its present form.
    settings.barOptions->Options ^= kOptionCommandButtonsAsList;
    settings.SaveSettings();
  } else if (command == kCommandRowHideSelected) {
    if (CommandButton* item = VisibleItem(selection)) SetButtonVisible(*item, false);
  } else if (command >= 1 && source && command <= source->size()) {
    SetButtonVisible(*(*source)[command - 1], true);
  }
}

// --- the labelled list ---

namespace {
// The width the list view's scroll indicator takes at the right edge.
constexpr int kIndicatorWidth = 3;
// What the popup's border takes of its window, each way.
constexpr int kPopupBorder = 2;
}  // namespace

int LabelledCommandList::IconColumn() { return GetSystemMetrics(BigIcons() ? SM_CXICON : SM_CXSMICON); }

void LabelledCommandList::SetItems(common::Skin* skin, const CommandButtonList* source_) {
  CommandButtonRow::SetItems(skin, source_);
  platform::WindowDc screen(nullptr);
  HGDIOBJ oldFont = MenuFont() ? SelectObject(screen.get(), MenuFont()) : nullptr;
  const int least = IconColumn();
  for (CommandButton* item : visibleItems) {
    // The size is kept in the button itself, so one measured earlier is used again; only a button
    // with both fields 0 is measured.
    if (item->storedWidth != 0 || item->storedHeight != 0) continue;
    std::wstring label = item->LabelText();
    SIZE text{};
    // With no place to store a fitting count, the width limit of 0 is ignored and the whole label
    // is measured.
    GetTextExtentExPointW(screen.get(), label.c_str(), static_cast<int>(label.size()), 0, nullptr, nullptr, &text);
    if (label.empty()) {
      // An empty label still takes a line of the font.
      TEXTMETRICW metrics{};
      GetTextMetricsW(screen.get(), &metrics);
      text.cy = metrics.tmHeight;
    }
    item->storedWidth = text.cx;
    // A row is at least as high as the icon column is wide: with a column of 16, text 12 high
    // gives 16 and text 20 high gives 22.
    item->storedHeight = std::max<int>(text.cy + 2, least);
  }
  if (oldFont) SelectObject(screen.get(), oldFont);
  contentHeight = 0;
  for (CommandButton* item : visibleItems) contentHeight += item->GetStoredSize().cy;
  offsetY = 0;
}

RECT LabelledCommandList::ItemRect(int index) {
  // offsetY is 0 at the top of the list and negative once it is scrolled down, which moves the
  // rows up.
  int y = rect.top + offsetY;
  for (int i = 0; i < static_cast<int>(visibleItems.size()); ++i) {
    int height = visibleItems[i]->GetStoredSize().cy;
    if (i == index) return {rect.left, y, rect.right, y + height};
    y += height;
  }
  return {};
}

void LabelledCommandList::Paint(HDC dc) {
  common::Skin* skin = GetAppearance();
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = MenuFont() ? SelectObject(dc, MenuFont()) : nullptr;
  const int textLeft = IconColumn() + 8;
  for (int i = 0; i < static_cast<int>(visibleItems.size()); ++i) {
    RECT row = ItemRect(i);
    if (row.bottom <= rect.top) continue;
    // Rows run downwards in order, so the first one below the view ends the painting.
    if (row.top >= rect.bottom) break;
    if (i == selection && hasFocus) {
      FillRect(dc, &row, SelectionBrush(skin));
      SetTextColor(dc, SelectedTextColour(skin));
    } else {
      SetTextColor(dc, TextColour(skin));
    }
    RECT text{rect.left + textLeft, row.top, row.right, row.bottom};
    std::wstring label = visibleItems[i]->LabelText();
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &text, DT_VCENTER);
  }
  DrawSeparators(dc);
  if (oldFont) SelectObject(dc, oldFont);
  // The list view paints no rows of its own here (the buttons are no menu
  // entries), only the scroll indicator when the rows overflow.
  ScrollView::Paint(dc);
}

SIZE LabelledCommandList::GetPreferredSize() {
  // Wide enough for the widest label where painting starts it (icon column
  // + 8); four pixels less would cut its end.
  const int textLeft = IconColumn() + 8;
  int width = 3;
  int height = 0;
  for (CommandButton* item : visibleItems) {
    SIZE stored = item->GetStoredSize();
    width = std::max<int>(width, stored.cx + textLeft);
    height += stored.cy;
  }
  // As every list view: room for the scroll indicator beside the labels,
  // and for the popup's border (a pixel on each side), so that rows that
  // fit are all in sight and do not scroll.
  return {width + kIndicatorWidth + kPopupBorder, height + kPopupBorder};
}

int LabelledCommandList::HitTest(int x, int y) {
  const int count = GetRowCount();
  if (count == 0) return -1;
  POINT point{x, y};
  for (int i = 0; i < count; ++i) {
    RECT row = ItemRect(i);
    if (PtInRect(&row, point)) return i;
  }
  return count - 1;
}

RECT LabelledCommandList::GetSelectedRowRect() { return VisibleItem(selection) ? ItemRect(selection) : RECT{}; }

void LabelledCommandList::OnPenMove(int x, int y) {
  // The recogniser takes such small moves out of the queue only while it
  // watches the press; once a slip sideways has ended its watch they arrive
  // here and must not scroll either.
  if (!dragging && std::abs(y - downPoint.y) <= platform::TapAndHoldSlop()) return;
  ScrollView::OnPenMove(x, y);
}

void LabelledCommandList::ScrollSelectionIntoSight() {
  RECT row = GetSelectedRowRect();
  // Without a valid selection the rectangle is empty and there is nothing to show.
  if (IsRectEmpty(&row)) return;
  int shift = 0;
  if (row.bottom > rect.bottom) shift = rect.bottom - row.bottom;
  // Tested second so that the top wins when a row is taller than the view. In a view from 0 to
  // 100, a row from 90 to 210 first gets a shift of -110, which would put its top at -20; it
  // becomes -90 and the row starts at 0.
  if (row.top + shift < rect.top) shift = rect.top - row.top;
  if (shift == 0) return;
  // A flick still under way would carry the row out of sight again.
  StopScrolling();
  offsetY += shift;
  Repaint();
}

bool LabelledCommandList::SelectNext() {
  // At the end the row sets the selection back to the first button and answers false; the list
  // scrolls there all the same.
  const bool moved = CommandButtonRow::SelectNext();
  ScrollSelectionIntoSight();
  return moved;
}

bool LabelledCommandList::SelectPrevious() {
  const bool moved = CommandButtonRow::SelectPrevious();
  ScrollSelectionIntoSight();
  return moved;
}

void LabelledCommandList::OnEnterBackward() {
  // With no rows this gives -1, which VisibleItem treats as no selection, so nothing scrolls.
  selection = GetRowCount() - 1;
  ScrollSelectionIntoSight();
}

}  // namespace orlo
