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

// The height the control shows at: its line of text and its frame.
int HeightOf(const Metrics& m, Kind kind) {
  switch (kind) {
    case Kind::kStatic:
      return m.line;
    case Kind::kCheckBox:
      return m.line + m.gap;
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
      return text + m.line + 2 * m.gap;
    case Kind::kPushButton:
      return text + 4 * m.line;
    default:
      return text + m.gap;
  }
}

int NumberWidth(const Metrics& m) { return TextWidth(m, L"00000") + 2 * m.gap + GetSystemMetrics(SM_CXVSCROLL); }

int LabelWidth(const Metrics& m, const std::vector<FormBlock>& blocks) {
  int widest = 0;
  for (const FormBlock& block : blocks)
    for (const FormLine& line : block.lines)
      for (const FormCell& cell : line)
        if (cell.fit == FormFit::kLabel)
          if (HWND control = Present(m, cell.id)) widest = std::max(widest, OwnTextWidth(m, control));
  return widest;
}

int LineHeight(const Metrics& m, const FormLine& line) {
  int height = 0;
  for (const FormCell& cell : line)
    if (HWND control = Present(m, cell.id)) height = std::max(height, HeightOf(m, KindOf(control)));
  return height;
}

int BlockHeight(const Metrics& m, const FormBlock& block) {
  int height = 0;
  for (const FormLine& line : block.lines)
    if (const int h = LineHeight(m, line)) height += (height ? m.gap : 0) + h;
  if (block.groupBox && Present(m, block.groupBox)) height += m.line + 2 * m.gap;
  return height;
}

void Place(HWND control, int x, int y, int width, int height, Kind kind, const Metrics& m) {
  // A drop-down list is as high as its list when open.
  const int windowHeight = kind == Kind::kCombo ? height + 8 * m.line : height;
  common::dialogs::PlaceChild(control, {x, y, x + std::max(width, 0), y + windowHeight});
}

void PlaceLine(const Metrics& m, const FormLine& line, int left, int right, int top, int labelWidth) {
  const int height = LineHeight(m, line);
  std::vector<int> widths;
  int fixed = 0;
  int rests = 0;
  int cells = 0;
  for (const FormCell& cell : line) {
    HWND control = Present(m, cell.id);
    int width = 0;
    if (control) {
      ++cells;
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
    }
    fixed += width;
    widths.push_back(width);
  }
  const int room = right - left - fixed - std::max(cells - 1, 0) * m.gap;
  int x = left;
  for (size_t i = 0; i < line.size(); ++i) {
    HWND control = Present(m, line[i].id);
    if (!control) continue;
    int width = line[i].fit == FormFit::kRest ? std::max(room, 0) / std::max(rests, 1) : widths[i];
    width = std::min(width, right - x);
    const Kind kind = KindOf(control);
    const int own = HeightOf(m, kind);
    Place(control, x, top + (height - own) / 2, width, own, kind, m);
    if (line[i].upDown)
      if (HWND upDown = GetDlgItem(m.dialog, line[i].upDown))
        SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(control), 0);
    x += width + m.gap;
  }
}

// Places the block from top; returns the y below it.
int PlaceBlock(const Metrics& m, const FormBlock& block, int left, int right, int top, int labelWidth) {
  int y = top;
  HWND group = block.groupBox ? Present(m, block.groupBox) : nullptr;
  if (group) {
    y += m.line + m.gap;
    left += 2 * m.gap;
    right -= 2 * m.gap;
  }
  bool first = true;
  for (const FormLine& line : block.lines) {
    const int h = LineHeight(m, line);
    if (!h) continue;
    if (!first) y += m.gap;
    first = false;
    PlaceLine(m, line, left, right, y, labelWidth);
    y += h;
  }
  if (group) {
    y += m.gap;
    common::dialogs::PlaceChild(group, {left - 2 * m.gap, top, right + 2 * m.gap, y});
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

}  // namespace

int LayOutForm(HWND dialog, const RECT& area, const std::vector<FormBlock>& blocks) {
  const Metrics m = MeasureFont(dialog);
  const int left = area.left + m.gap;
  const int right = area.right - m.gap;
  const int top = area.top + m.gap;
  std::vector<int> heights;
  int total = 0;
  for (const FormBlock& block : blocks) {
    heights.push_back(BlockHeight(m, block));
    total += heights.back() + (total ? 2 * m.gap : 0);
  }
  const int labelWidth = LabelWidth(m, blocks);
  // Two columns only when one is too high and each of the two stays wide
  // enough for a label and its field.
  const int columnWidth = (right - left - 2 * m.gap) / 2;
  const bool twoColumns = blocks.size() > 1 && total > area.bottom - m.gap - top &&
                          columnWidth >= labelWidth + NumberWidth(m) + m.gap;
  const size_t split = twoColumns ? SplitPoint(heights, 2 * m.gap) : blocks.size();
  int y = top;
  int bottom = top;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (i == split) y = top;
    const bool second = i >= split;
    const int blockLeft = !twoColumns ? left : second ? right - columnWidth : left;
    const int blockRight = !twoColumns ? right : second ? right : left + columnWidth;
    if (!heights[i]) continue;
    const int below = PlaceBlock(m, blocks[i], blockLeft, blockRight, y, labelWidth);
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
