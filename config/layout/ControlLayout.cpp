// orlocfg: laying out a dialog's controls from its client area.
#include "config/layout/ControlLayout.h"

#include <algorithm>
#include <string>

#include "common/dialogs/DialogFrame.h"
#include "platform/Handles.h"

namespace config {

namespace {

// Lines of a combo box's drop-down list.
constexpr int kComboListLines = 8;

// Goes by the window class name, letter case aside, so a control of a differently named class is
// not given room for a list.
bool IsComboBox(HWND control) {
  wchar_t name[32] = {};
  GetClassNameW(control, name, 32);
  return !_wcsicmp(name, L"ComboBox");
}

}  // namespace

ControlLayout::ControlLayout(HWND dialog, const RECT& area)
    : dialog_(dialog), font_(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0))) {
  // Every other size derives from this line height. A height of 16 gives rows of 26, a gap of 4
  // and a margin of 5; the floor of 8 keeps them usable when the measured height is tiny.
  line_ = std::max(common::dialogs::TextLineHeight(dialog, font_), 8);
  rowHeight_ = line_ + line_ / 2 + 2;
  gap_ = std::max(line_ / 4, 2);
  const int margin = std::max(line_ / 3, 3);
  left_ = area.left + margin;
  // The inner area stays at least one pixel wide, and its bottom never lies above its top, however
  // small the dialog gets.
  right_ = std::max<int>(area.right - margin, left_ + 1);
  top_ = area.top + margin;
  bottom_ = std::max<int>(area.bottom - margin, top_);
}

int ControlLayout::TextWidth(int id) const {
  HWND control = GetDlgItem(dialog_, id);
  if (!control) return 0;
  const int length = GetWindowTextLengthW(control);
  if (length <= 0) return 0;
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(control, text.data(), length + 1);
  // The reported length can exceed the text actually copied, so the string is cut at its
  // terminator before measuring.
  text.resize(wcslen(text.c_str()));
  platform::WindowDc dc(dialog_);
  // Declared after dc, so it is destroyed first, while the device context still exists.
  platform::SelectScope selected(dc.get(), font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(SYSTEM_FONT));
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

int ControlLayout::WidestText(std::initializer_list<int> ids) const {
  int widest = 0;
  for (int id : ids) widest = std::max(widest, TextWidth(id));
  return widest;
}

void ControlLayout::Place(int id, int x, int y, int width, int height) const {
  HWND control = GetDlgItem(dialog_, id);
  if (!control) return;
  // The height given to MoveWindow for a combo box includes its list: a row of 26 with lines of 16
  // becomes 26 + 128 = 154. Callers still advance by the row alone, so the list overlaps the rows
  // below.
  if (IsComboBox(control)) height += line_ * kComboListLines;
  MoveWindow(control, x, y, std::max(width, 1), std::max(height, 1), TRUE);
}

void ControlLayout::FullRow(int id, int height) {
  if (height <= 0) height = rowHeight_;
  Place(id, left_, top_, right_ - left_, height);
  top_ += height + gap_;
}

void ControlLayout::LabelledRow(int labelId, int controlId, int labelWidth) {
  // Centres the label's line on the row: with a line of 16 and a row of 26 it starts 5 lower than
  // the control.
  const int labelTop = top_ + (rowHeight_ - line_) / 2;
  Place(labelId, left_, labelTop, labelWidth, line_ + 2);
  const int x = left_ + labelWidth + gap_ * 2;
  Place(controlId, x, top_, right_ - x, rowHeight_);
  top_ += rowHeight_ + gap_;
}

void ControlLayout::CheckRow(int id) {
  // The box itself and the space before the text take about a line.
  const int width = right_ - left_;
  const int textRoom = std::max(width - line_ - gap_ * 2, 1);
  // Division rounded up. With a width of 200, a line of 16 and a gap of 4, the text has 176; a
  // text 250 wide takes 2 lines, and the row becomes 40 high.
  const int lines = std::max(1, (TextWidth(id) + textRoom - 1) / textRoom);
  const int height = std::max(rowHeight_, lines * line_ + gap_ * 2);
  Place(id, left_, top_, width, height);
  top_ += height + gap_;
}

int ControlLayout::ButtonWidth(int id) const { return TextWidth(id) + line_ * 2; }

std::vector<std::vector<int>> ControlLayout::WrapButtons(const std::vector<int>& ids) const {
  std::vector<std::vector<int>> rows;
  const int width = right_ - left_;
  int used = 0;
  for (int id : ids) {
    const int needed = ButtonWidth(id);
    // A row is opened only when a button is about to go into it, so no row is ever empty. A button
    // wider than the area gets a row to itself. In a width of 200 with gaps of 4, buttons needing
    // 90, 90 and 60 make a row of two (184) and a row of one.
    if (rows.empty() || (used > 0 && used + gap_ + needed > width)) {
      rows.emplace_back();
      used = 0;
    }
    used += (used > 0 ? gap_ : 0) + needed;
    rows.back().push_back(id);
  }
  return rows;
}

int ControlLayout::PlaceButtonRows(const std::vector<std::vector<int>>& rows, int top) const {
  for (const auto& row : rows) {
    const int count = static_cast<int>(row.size());
    // Divides by the row's count, which relies on WrapButtons making no empty rows. Two buttons in
    // 200 with a gap of 4 get 98 each.
    const int width = (right_ - left_ - gap_ * (count - 1)) / count;
    for (int i = 0; i < count; ++i)
      Place(row[static_cast<size_t>(i)], left_ + i * (width + gap_), top, width, rowHeight_);
    top += rowHeight_ + gap_;
  }
  return top;
}

void ControlLayout::ButtonRows(const std::vector<int>& ids) { top_ = PlaceButtonRows(WrapButtons(ids), top_); }

int ControlLayout::ButtonRowsAtBottom(const std::vector<int>& ids) {
  const auto rows = WrapButtons(ids);
  // Each row brings a gap, but none is needed below the last one.
  const int height = static_cast<int>(rows.size()) * (rowHeight_ + gap_) - gap_;
  const int top = std::max(bottom_ - height, top_);
  PlaceButtonRows(rows, top);
  // FillRest stops at this new bottom, so the bottom buttons must be placed before it is called.
  bottom_ = std::max(top - gap_, top_);
  return top;
}

void ControlLayout::FillRest(int id) {
  // At least one row high, even if that runs past the bottom of a crowded area.
  Place(id, left_, top_, right_ - left_, std::max(bottom_ - top_, rowHeight_));
  top_ = bottom_;
}

}  // namespace config
