// orlocfg: the form layout.
#include "config/forms/FormLayout.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "common/dialogs/DialogFrame.h"
#include "platform/Handles.h"
#include "platform/SystemWindows.h"

namespace config {

namespace {

// Measures of the dialog's font that every size below derives from.
struct Metrics {
  HWND dialog = nullptr;
  HFONT font = nullptr;
  int line = 0;  // height of a line of text
  int gap = 0;   // space between controls and around the form
};

Metrics MeasureFont(HWND dialog) {
  Metrics m;
  m.dialog = dialog;
  m.font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
  m.line = std::max(common::dialogs::TextLineHeight(dialog, m.font), 8);
  m.gap = std::max(m.line / 4, 2);
  return m;
}

// A control that takes part in the layout: it exists and is not hidden.
HWND Present(const Metrics& m, int id) {
  HWND control = GetDlgItem(m.dialog, id);
  return control && (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) ? control : nullptr;
}

int TextWidth(const Metrics& m, const std::wstring& text) {
  platform::WindowDc dc(m.dialog);
  platform::SelectScope selected(dc.get(), m.font ? static_cast<HGDIOBJ>(m.font) : GetStockObject(SYSTEM_FONT));
  RECT bounds{0, 0, 0, 0};
  DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  return bounds.right - bounds.left;
}

std::wstring WindowTextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

enum class Kind { kStatic, kCheckBox, kPushButton, kEdit, kCombo, kTrackbar, kOther };

Kind KindOf(HWND control) {
  const std::wstring name = platform::ClassNameOf(control);
  if (!_wcsicmp(name.c_str(), L"Static")) return Kind::kStatic;
  if (!_wcsicmp(name.c_str(), L"Edit")) return Kind::kEdit;
  if (!_wcsicmp(name.c_str(), L"ComboBox")) return Kind::kCombo;
  if (!_wcsicmp(name.c_str(), TRACKBAR_CLASSW)) return Kind::kTrackbar;
  if (!_wcsicmp(name.c_str(), L"Button")) {
    switch (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) {
      case BS_PUSHBUTTON:
      case BS_DEFPUSHBUTTON:
        return Kind::kPushButton;
      default:
        return Kind::kCheckBox;
    }
  }
  return Kind::kOther;
}

// The room a check box's box takes before its text.
int BoxWidth(const Metrics& m) { return m.line + 2 * m.gap; }

// Whether the control breaks its text into lines where it is too narrow.
bool Wraps(HWND control, Kind kind) {
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  if (kind == Kind::kStatic) return (style & SS_TYPEMASK) == SS_LEFT;
  if (kind == Kind::kCheckBox) return (style & BS_MULTILINE) != 0;
  return false;
}

// The height of the control's text broken into lines of the width.
int WrappedHeight(const Metrics& m, HWND control, int width) {
  const std::wstring text = WindowTextOf(control);
  platform::WindowDc dc(m.dialog);
  platform::SelectScope selected(dc.get(), m.font ? static_cast<HGDIOBJ>(m.font) : GetStockObject(SYSTEM_FONT));
  RECT bounds{0, 0, std::max(width, 1), 0};
  DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  return std::max<int>(bounds.bottom - bounds.top, m.line);
}

// The height the control shows at in a cell of the width: its lines of
// text and its frame.
int HeightOf(const Metrics& m, HWND control, Kind kind, int width) {
  switch (kind) {
    case Kind::kStatic:
      return Wraps(control, kind) ? WrappedHeight(m, control, width) : m.line;
    case Kind::kCheckBox:
      return (Wraps(control, kind) ? WrappedHeight(m, control, width - BoxWidth(m)) : m.line) + m.gap;
    case Kind::kPushButton:
      return m.line + 3 * m.gap;
    case Kind::kEdit:
    case Kind::kCombo:
      return m.line + 2 * m.gap;
    case Kind::kTrackbar:
      return 2 * m.line + m.gap;
    case Kind::kOther:
      return m.line + m.gap;
  }
  return m.line;
}

// The width a kText cell needs.
int OwnTextWidth(const Metrics& m, HWND control) {
  const int text = TextWidth(m, WindowTextOf(control));
  switch (KindOf(control)) {
    case Kind::kCheckBox:
      return text + BoxWidth(m);
    case Kind::kPushButton:
      return text + 4 * m.line;
    default:
      return text + m.gap;
  }
}

int NumberWidth(const Metrics& m) { return TextWidth(m, L"0000") + 2 * m.gap + GetSystemMetrics(SM_CXVSCROLL); }

// The widest label of the blocks from first up to end.
int LabelWidth(const Metrics& m, const std::vector<FormBlock>& blocks, size_t first, size_t end) {
  int widest = 0;
  for (size_t i = first; i < end && i < blocks.size(); ++i)
    for (const FormLine& line : blocks[i].lines)
      for (const FormCell& cell : line)
        if (cell.fit == FormFit::kLabel)
          if (HWND control = Present(m, cell.id)) widest = std::max(widest, OwnTextWidth(m, control));
  return widest;
}

// A control of a line with its place across it.
struct LineCell {
  HWND control;
  Kind kind;
  int x;
  int width;
  int upDown;
};

// The line's controls from left to right, between left and right.
std::vector<LineCell> CellsOf(const Metrics& m, const FormLine& line, int left, int right, int labelWidth) {
  std::vector<LineCell> cells;
  std::vector<FormFit> fits;
  int fixed = 0;
  int rests = 0;
  for (const FormCell& cell : line) {
    HWND control = Present(m, cell.id);
    if (!control) continue;
    int width = 0;
    switch (cell.fit) {
      case FormFit::kLabel:
        width = labelWidth;
        break;
      case FormFit::kText:
        width = OwnTextWidth(m, control);
        break;
      case FormFit::kNumber:
        width = NumberWidth(m);
        break;
      case FormFit::kRest:
        ++rests;
        break;
    }
    fixed += width;
    cells.push_back({control, KindOf(control), 0, width, cell.upDown});
    fits.push_back(cell.fit);
  }
  const int count = static_cast<int>(cells.size());
  const int gaps = std::max(count - 1, 0) * m.gap;
  // A line wider than its column gives the overflow back from its labels,
  // which then break into lines, so what follows them keeps its width.
  int overflow = fixed + gaps - (right - left);
  for (size_t i = 0; i < cells.size() && overflow > 0; ++i) {
    if (fits[i] != FormFit::kLabel) continue;
    const int give = std::min(overflow, std::max(cells[i].width - 2 * m.line, 0));
    cells[i].width -= give;
    fixed -= give;
    overflow -= give;
  }
  const int room = std::max(right - left - fixed - gaps, 0);
  int x = left;
  for (size_t i = 0; i < cells.size(); ++i) {
    LineCell& cell = cells[i];
    if (fits[i] == FormFit::kRest) cell.width = room / std::max(rests, 1);
    cell.x = x;
    cell.width = std::max(std::min(cell.width, right - x), 0);
    x += cell.width + m.gap;
  }
  return cells;
}

int LineHeight(const Metrics& m, const std::vector<LineCell>& cells) {
  int height = 0;
  for (const LineCell& cell : cells) height = std::max(height, HeightOf(m, cell.control, cell.kind, cell.width));
  return height;
}

void Place(HWND control, int x, int y, int width, int height, Kind kind, const Metrics& m) {
  // A drop-down list is as high as its list when open.
  const int windowHeight = kind == Kind::kCombo ? height + 8 * m.line : height;
  common::dialogs::PlaceChild(control, {x, y, x + std::max(width, 0), y + windowHeight});
}

// Places the line's controls from top (when place is set); returns the
// line's height.
int LayOutLine(const Metrics& m, const FormLine& line, int left, int right, int top, int labelWidth, bool place) {
  const std::vector<LineCell> cells = CellsOf(m, line, left, right, labelWidth);
  const int height = LineHeight(m, cells);
  if (!place) return height;
  for (const LineCell& cell : cells) {
    const int own = HeightOf(m, cell.control, cell.kind, cell.width);
    Place(cell.control, cell.x, top + (height - own) / 2, cell.width, own, cell.kind, m);
    if (cell.upDown)
      if (HWND upDown = GetDlgItem(m.dialog, cell.upDown))
        SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(cell.control), 0);
  }
  return height;
}

// Lays the block out from top (placing its controls when place is set);
// returns the y below it.
int LayOutBlock(const Metrics& m, const FormBlock& block, int left, int right, int top, int labelWidth, bool place) {
  int y = top;
  HWND group = block.groupBox ? Present(m, block.groupBox) : nullptr;
  if (group) {
    y += m.line + m.gap;
    left += 2 * m.gap;
    right -= 2 * m.gap;
  }
  bool first = true;
  for (const FormLine& line : block.lines) {
    const int h = LayOutLine(m, line, left, right, first ? y : y + m.gap, labelWidth, place);
    if (!h) continue;
    if (!first) y += m.gap;
    first = false;
    y += h;
  }
  if (first) return top;
  if (group) {
    y += m.gap;
    if (place) common::dialogs::PlaceChild(group, {left - 2 * m.gap, top, right + 2 * m.gap, y});
  }
  return y;
}

// The first block of the second column: the split that leaves the taller
// column lowest.
size_t SplitPoint(const std::vector<int>& heights, int gap) {
  size_t best = heights.size();
  int bestTaller = 0;
  for (size_t split = 1; split < heights.size(); ++split) {
    int first = 0;
    int second = 0;
    for (size_t i = 0; i < heights.size(); ++i) (i < split ? first : second) += heights[i] + gap;
    const int taller = std::max(first, second);
    if (best == heights.size() || taller < bestTaller) {
      best = split;
      bestTaller = taller;
    }
  }
  return best;
}

// The blocks' heights in a column from left to right, and their sum with
// the space between them.
std::vector<int> BlockHeights(const Metrics& m, const std::vector<FormBlock>& blocks, int left, int right, int labelWidth,
                              int& total) {
  std::vector<int> heights;
  total = 0;
  for (const FormBlock& block : blocks) {
    heights.push_back(LayOutBlock(m, block, left, right, 0, labelWidth, false));
    if (heights.back()) total += heights.back() + (total ? 2 * m.gap : 0);
  }
  return heights;
}

}  // namespace

int LayOutForm(HWND dialog, const RECT& area, const std::vector<FormBlock>& blocks) {
  const Metrics m = MeasureFont(dialog);
  const int margin = 2 * m.gap;
  const int left = area.left + margin;
  const int right = area.right - margin;
  const int top = area.top + margin;
  const int labelWidth = LabelWidth(m, blocks, 0, blocks.size());
  int total = 0;
  std::vector<int> heights = BlockHeights(m, blocks, left, right, labelWidth, total);
  // Two columns only when one is too high and each of the two stays wide
  // enough for a label and its field.
  const int columnWidth = (right - left - margin) / 2;
  const bool twoColumns = blocks.size() > 1 && total > area.bottom - margin - top &&
                          columnWidth >= labelWidth + NumberWidth(m) + m.gap;
  if (twoColumns) heights = BlockHeights(m, blocks, left, left + columnWidth, labelWidth, total);
  const size_t split = twoColumns ? SplitPoint(heights, 2 * m.gap) : blocks.size();
  // The labels line up within a column.
  const int firstLabels = LabelWidth(m, blocks, 0, split);
  const int secondLabels = LabelWidth(m, blocks, split, blocks.size());
  int y = top;
  int bottom = top;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (i == split) y = top;
    const bool second = i >= split;
    const int blockLeft = !twoColumns ? left : second ? right - columnWidth : left;
    const int blockRight = !twoColumns ? right : second ? right : left + columnWidth;
    if (!heights[i]) continue;
    const int below = LayOutBlock(m, blocks[i], blockLeft, blockRight, y, second ? secondLabels : firstLabels, true);
    bottom = std::max(bottom, below);
    y = below + 2 * m.gap;
  }
  InvalidateRect(dialog, nullptr, TRUE);
  return bottom;
}

int FormGap(HWND dialog) { return MeasureFont(dialog).gap; }

RECT VisiblePageArea(HWND page) {
  RECT area{};
  GetClientRect(page, &area);
  MapWindowPoints(page, nullptr, reinterpret_cast<POINT*>(&area), 2);
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  IntersectRect(&area, &area, &screen);
  if (HWND sheet = GetParent(page)) {
    RECT content = common::dialogs::ContentArea(sheet);
    MapWindowPoints(sheet, nullptr, reinterpret_cast<POINT*>(&content), 2);
    IntersectRect(&area, &area, &content);
  }
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&area), 2);
  return area;
}

}  // namespace config
