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
  bool labelsAbove = false;  // labels that open a line stand above the rest
  int lineGap = 0;           // space between the lines of a block
};

Metrics MeasureFont(HWND dialog) {
  Metrics m;
  m.dialog = dialog;
  m.font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
  m.line = std::max(common::dialogs::TextLineHeight(dialog, m.font), 8);
  m.gap = std::max(m.line / 4, 2);
  m.lineGap = m.gap;
  return m;
}

// A control that takes part in the layout: it exists and is not hidden.
HWND Present(const Metrics& m, int id, bool keepsRoom = false) {
  HWND control = id ? GetDlgItem(m.dialog, id) : nullptr;
  return control && (keepsRoom || (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE)) ? control : nullptr;
}

HWND Present(const Metrics& m, const FormCell& cell) { return Present(m, cell.id, cell.keepsRoom); }

// An empty cell that only keeps its width.
bool IsSpace(const FormCell& cell) { return cell.id == 0; }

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

// A push button at its text with a narrow margin.
int CompactWidth(const Metrics& m, HWND control) { return TextWidth(m, WindowTextOf(control)) + 2 * m.line; }

int NumberWidth(const Metrics& m) { return TextWidth(m, L"0000") + 2 * m.gap + GetSystemMetrics(SM_CXVSCROLL); }

// The widest label of the blocks from first up to end.
// None while labels stand above their fields.
int LabelWidth(const Metrics& m, const std::vector<FormBlock>& blocks, size_t first, size_t end) {
  int widest = 0;
  if (m.labelsAbove) return 0;
  for (size_t i = first; i < end && i < blocks.size(); ++i)
    for (const FormLine& line : blocks[i].lines)
      for (const FormCell& cell : line)
        if (cell.fit == FormFit::kLabel)
          if (HWND control = Present(m, cell)) widest = std::max(widest, OwnTextWidth(m, control));
  return widest;
}

// A control of a line with its place across it; a space has no control.
struct LineCell {
  HWND control;
  Kind kind;
  int x;
  int width;
  int upDown;
  int lines;
};

// The line's controls from left to right, between left and right.
std::vector<LineCell> CellsOf(const Metrics& m, const FormLine& line, int left, int right, int labelWidth) {
  std::vector<LineCell> cells;
  std::vector<FormFit> fits;
  int fixed = 0;
  int rests = 0;
  for (const FormCell& cell : line) {
    HWND control = Present(m, cell);
    if (!control && !IsSpace(cell)) continue;
    int width = 0;
    switch (cell.fit) {
      case FormFit::kLabel:
        width = labelWidth;
        break;
      case FormFit::kText:
        width = control ? OwnTextWidth(m, control) : 0;
        break;
      case FormFit::kNumber:
        width = NumberWidth(m);
        break;
      case FormFit::kCompact:
        width = control ? CompactWidth(m, control) : 0;
        break;
      case FormFit::kRest:
      case FormFit::kWrap:
        ++rests;
        break;
    }
    fixed += width;
    cells.push_back({control, control ? KindOf(control) : Kind::kOther, 0, width, cell.upDown, cell.lines});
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
    if (fits[i] == FormFit::kRest || fits[i] == FormFit::kWrap) cell.width = room / std::max(rests, 1);
    cell.x = x;
    cell.width = std::max(std::min(cell.width, right - x), 0);
    x += cell.width + m.gap;
  }
  return cells;
}

// The height the cell's control shows at: what its kind needs, and at
// least the lines asked for.
int CellHeight(const Metrics& m, const LineCell& cell) {
  if (!cell.control) return 0;
  return std::max(HeightOf(m, cell.control, cell.kind, cell.width), cell.lines * m.line);
}

int LineHeight(const Metrics& m, const std::vector<LineCell>& cells) {
  int height = 0;
  for (const LineCell& cell : cells) height = std::max(height, CellHeight(m, cell));
  return height;
}

void Place(HWND control, int x, int y, int width, int height, Kind kind, const Metrics& m) {
  // A drop-down list is as high as its list when open.
  const int windowHeight = kind == Kind::kCombo ? height + 8 * m.line : height;
  common::dialogs::PlaceChild(control, {x, y, x + std::max(width, 0), y + windowHeight});
}

// Puts the number field's up-down back beside it: one that aligns itself
// with its buddy does so when given it, any other is placed at the
// field's right, in the field's cell.
void PlaceUpDown(const Metrics& m, const LineCell& cell, int top, int height) {
  HWND upDown = GetDlgItem(m.dialog, cell.upDown);
  if (!upDown) return;
  if (!(GetWindowLongW(upDown, GWL_STYLE) & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT))) {
    const int arrows = std::min(GetSystemMetrics(SM_CXVSCROLL), cell.width / 2);
    const int right = cell.x + cell.width;
    Place(cell.control, cell.x, top, cell.width - arrows, height, cell.kind, m);
    common::dialogs::PlaceChild(upDown, {right - arrows, top, right, top + height});
  }
  SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(cell.control), 0);
}

// Places the cells from top (when place is set) in a line of at least
// the height; extra height beyond what the controls need is given to
// them all. Returns the line's height.
int PlaceCells(const Metrics& m, const std::vector<LineCell>& cells, int top, int extra, bool place) {
  const int needed = LineHeight(m, cells);
  if (!needed) return 0;
  const int height = needed + extra;
  if (!place) return height;
  for (const LineCell& cell : cells) {
    if (!cell.control) continue;
    const int own = extra > 0 ? height : CellHeight(m, cell);
    const int y = top + (height - own) / 2;
    Place(cell.control, cell.x, y, cell.width, own, cell.kind, m);
    if (cell.upDown) PlaceUpDown(m, cell, y, own);
  }
  return height;
}

// The label that opens the line when labels stand above their fields.
const FormCell* LabelAbove(const Metrics& m, const FormLine& line) {
  if (!m.labelsAbove) return nullptr;
  for (const FormCell& cell : line) {
    if (IsSpace(cell) || !Present(m, cell)) continue;
    return cell.fit == FormFit::kLabel ? &cell : nullptr;
  }
  return nullptr;
}

// Places the line's controls from top (when place is set); returns the
// line's height, extra included.
int LayOutLine(const Metrics& m, const FormLine& line, int left, int right, int top, int labelWidth, int extra,
               bool place) {
  const FormCell* label = LabelAbove(m, line);
  if (!label) return PlaceCells(m, CellsOf(m, line, left, right, labelWidth), top, extra, place);
  // The label across the width; what followed it below, without the
  // spaces kept under the labels.
  FormLine rest;
  for (const FormCell& cell : line)
    if (&cell != label && !(IsSpace(cell) && cell.fit == FormFit::kLabel)) rest.push_back(cell);
  FormCell across = *label;
  across.fit = FormFit::kRest;
  const int labelHeight = PlaceCells(m, CellsOf(m, {across}, left, right, 0), top, 0, place);
  const int below = top + labelHeight + std::max(m.gap / 2, 1);
  const int restHeight = PlaceCells(m, CellsOf(m, rest, left, right, 0), below, extra, place);
  return restHeight ? below - top + restHeight : labelHeight + extra;
}

// The line as the rows it makes: one, or for a line of kWrap buttons as
// many as the buttons' texts need.
std::vector<FormLine> RowsOf(const Metrics& m, const FormLine& line, int left, int right) {
  const bool wraps = std::any_of(line.begin(), line.end(), [](const FormCell& c) { return c.fit == FormFit::kWrap; });
  if (!wraps) return {line};
  FormLine buttons;
  std::vector<int> widths;
  for (const FormCell& cell : line) {
    HWND control = Present(m, cell);
    if (!control) continue;
    buttons.push_back(cell);
    buttons.back().fit = FormFit::kWrap;
    widths.push_back(CompactWidth(m, control));
  }
  // Rows of at most that many buttons, each as full as its width allows.
  auto split = [&](size_t most) {
    std::vector<FormLine> rows;
    int used = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (rows.empty() || rows.back().size() >= most || (used > 0 && used + m.gap + widths[i] > right - left)) {
        rows.emplace_back();
        used = 0;
      }
      used += (used > 0 ? m.gap : 0) + widths[i];
      rows.back().push_back(buttons[i]);
    }
    return rows;
  };
  std::vector<FormLine> rows = split(buttons.size());
  // As many rows, the buttons shared out evenly over them where they fit
  // that way.
  if (rows.size() > 1) {
    std::vector<FormLine> even = split((buttons.size() + rows.size() - 1) / rows.size());
    if (even.size() == rows.size()) return even;
  }
  return rows;
}

int LineGap(const Metrics& m) { return m.lineGap; }

// Lays the block out from top (placing its controls when place is set);
// its last line is extra higher. Returns the y below it.
int LayOutBlock(const Metrics& m, const FormBlock& block, int left, int right, int top, int labelWidth, bool place,
                int extra = 0) {
  int y = top;
  HWND group = block.groupBox ? Present(m, block.groupBox) : nullptr;
  if (group) {
    y += m.line + m.gap;
    left += 2 * m.gap;
    right -= 2 * m.gap;
  }
  std::vector<FormLine> rows;
  for (const FormLine& line : block.lines)
    for (FormLine& row : RowsOf(m, line, left, right)) rows.push_back(std::move(row));
  // The last row that shows takes the extra height.
  size_t last = rows.size();
  for (size_t i = 0; i < rows.size(); ++i)
    if (LayOutLine(m, rows[i], left, right, 0, labelWidth, 0, false)) last = i;
  bool first = true;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int h =
        LayOutLine(m, rows[i], left, right, first ? y : y + LineGap(m), labelWidth, i == last ? extra : 0, place);
    if (!h) continue;
    if (!first) y += LineGap(m);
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

int LayOutForm(HWND dialog, const RECT& area, const std::vector<FormBlock>& blocks, FormLabels labels) {
  Metrics m = MeasureFont(dialog);
  const int margin = 2 * m.gap;
  const int left = area.left + margin;
  const int right = area.right - margin;
  const int top = area.top + margin;
  int total = 0;
  if (labels == FormLabels::kAboveWhenFits) {
    // Labels above and the lines spaced apart, so that each label goes
    // with its field; else the labels beside, the lines as far apart as
    // the height allows.
    const int height = static_cast<int>(area.bottom) - margin - top;
    auto fits = [&](bool above, int lineGap) {
      m.labelsAbove = above;
      m.lineGap = lineGap;
      BlockHeights(m, blocks, left, right, LabelWidth(m, blocks, 0, blocks.size()), total);
      return total <= height;
    };
    if (!fits(true, 3 * m.gap) && !fits(false, 3 * m.gap)) fits(false, m.gap);
  }
  const int labelWidth = LabelWidth(m, blocks, 0, blocks.size());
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
  // In one column, what the form leaves of the area's height goes to the
  // first block that fills the rest.
  int spare = twoColumns ? 0 : std::max(static_cast<int>(area.bottom) - margin - top - total, 0);
  int y = top;
  int bottom = top;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (i == split) y = top;
    const bool second = i >= split;
    const int blockLeft = !twoColumns ? left : second ? right - columnWidth : left;
    const int blockRight = !twoColumns ? right : second ? right : left + columnWidth;
    if (!heights[i]) continue;
    const int extra = blocks[i].fillsRest ? spare : 0;
    if (extra) spare = 0;
    const int below =
        LayOutBlock(m, blocks[i], blockLeft, blockRight, y, second ? secondLabels : firstLabels, true, extra);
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
