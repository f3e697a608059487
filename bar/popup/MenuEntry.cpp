// orlo: the row record of every drawn list, and the row measuring rule.
#include "bar/popup/MenuEntry.h"

#include "bar/core/AppState.h"
#include "bar/core/MenuFont.h"

namespace orlo {

MenuEntry::MenuEntry(HICON icon_, std::wstring text_, std::optional<std::wstring> command_)
    : icon(icon_), text(std::move(text_)), command(std::move(command_)) {}

MenuEntry::~MenuEntry() = default;

HICON MenuEntry::GetIcon() const { return icon.get(); }

const std::wstring& MenuEntry::GetText() const { return text; }

bool MenuEntry::Test() const { return false; }

HICON MenuEntry::GetDrawingIcon() { return icon.get(); }

// Must run before ScrollView::GetPreferredSize, which only adds up the stored sizes.
void MeasureRow(MenuEntry& entry, int cell) {
  platform::WindowDc screen(nullptr);
  HFONT font = MenuFont();
  HGDIOBJ old = font ? SelectObject(screen.get(), font) : nullptr;
  SIZE text{};
  GetTextExtentPoint32W(screen.get(), entry.text.c_str(), static_cast<int>(entry.text.size()), &text);
  // The menu font goes back out of the DC before the DC is released at the end of the scope.
  if (old) SelectObject(screen.get(), old);
  // With a cell of 16, a text 60 wide and 14 high gives 60 + 2 * 19 = 98 by 18; one 20 high gives
  // a row height of 24.
  entry.width = text.cx + 2 * (cell + 3);
  entry.height = text.cy > cell ? text.cy + 4 : cell + 2;
}

void MeasureRow(MenuEntry& entry) { MeasureRow(entry, App().menuIconSize); }

}  // namespace orlo
