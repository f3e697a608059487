// orlocfg: the colour editor's preview.
#include "config/colors/ColorPreview.h"

#include <algorithm>

#include "config/colors/SchemeElements.h"
#include "platform/Handles.h"

namespace config {

namespace {

// Paints a small sample of one colour group straight from the scheme's current values, so a
// repaint after a colour changes shows the new colour. PaintColorPreview picks the painter by
// group and draws nothing for a group it does not know. The menu and task panel samples go
// directly onto the target DC, while the gradients are built in an off-screen bitmap and copied
// over in one step.
constexpr wchar_t kMenuItemText[] = L"Menu item";
constexpr wchar_t kSelectedText[] = L"Selected";
constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

void FillColor(HDC dc, const RECT& rect, COLORREF color) {
  platform::UniqueBrush brush(CreateSolidBrush(color));
  FillRect(dc, &rect, brush.get());
}

void Line(HDC dc, int fromX, int fromY, int toX, int toY) {
  MoveToEx(dc, fromX, fromY, nullptr);
  LineTo(dc, toX, toY);
}

// The row is taken by value because DrawTextW wants a rectangle it may write to. The text
// background stays unfilled only because PaintMenu sets the DC to TRANSPARENT first.
void DrawRowText(HDC dc, RECT row, const wchar_t* text, COLORREF color) {
  SetTextColor(dc, color);
  DrawTextW(dc, text, -1, &row, kCentred);
}

// A menu row and a selected row below it, overlapping by one pixel.
void PaintMenu(HDC dc, const RECT& preview, const common::ColorScheme& scheme, HFONT font) {
  // Without a font the DC's current one is selected again, so the scope has a valid object either
  // way.
  platform::SelectScope selectFont(dc, font ? static_cast<HGDIOBJ>(font) : GetCurrentObject(dc, OBJ_FONT));
  const int h = GetSystemMetrics(SM_CYSMICON) + 2;
  SIZE extent{};
  GetTextExtentPoint32W(dc, kMenuItemText, static_cast<int>(wcslen(kMenuItemText)), &extent);
  // With 16-pixel small icons h is 18: text 15 high gives an 18-pixel row, text 20 high a 20-pixel
  // one.
  const int rowHeight = std::max<int>(extent.cy, h);
  RECT row{preview.left, preview.top, preview.left + extent.cx + h, preview.top + rowHeight};
  SetBkMode(dc, TRANSPARENT);
  FillColor(dc, row, scheme.menuBackground);
  DrawRowText(dc, row, kMenuItemText, scheme.menuText);
  // With 18-pixel rows from y 0, the second row starts at 17 and covers the last line of the
  // first; the separator is then drawn on that shared line.
  OffsetRect(&row, 0, rowHeight - 1);
  FillColor(dc, row, scheme.menuSelectBackground);
  // Declared outside the inner block, so the pen is deselected before it is deleted.
  platform::UniquePen separator(CreatePen(PS_SOLID, 1, scheme.menuSeparator));
  {
    platform::SelectScope selectPen(dc, separator.get());
    Line(dc, row.left, row.top, row.right, row.top);
  }
  DrawRowText(dc, row, kSelectedText, scheme.menuSelectText);
}

// A piece of the bar: the task background square and the arrows of a
// folded task list beside it.
void PaintTaskPanel(HDC dc, const RECT& preview, const common::ColorScheme& scheme) {
  const int s = GetSystemMetrics(SM_CYSMICON) + 4;
  const int left = preview.left;
  const int top = preview.top + 2;
  {
    platform::SelectScope brush(dc, GetSysColorBrush(COLOR_ACTIVECAPTION));
    platform::SelectScope pen(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, left, top - 2, left + 4 * s, top + s + 1);
  }
  FillColor(dc, RECT{left + s, top, left + 2 * s, top + s}, scheme.taskBackground);
  platform::UniquePen arrow(CreatePen(PS_SOLID, 1, scheme.toolbarArrow));
  platform::SelectScope selectPen(dc, arrow.get());
  const int x = left + 2 * s + 10;
  // Each y is the tip of an arrow pointing down. With s at 20 the tips lie at top + 13, 14, 17 and
  // 18: two arrows, each two lines thick.
  for (int y : {top + s - 7, top + s - 6, top + s - 3, top + s - 2}) {
    Line(dc, x, y, x - 3, y - 3);
    Line(dc, x, y, x + 3, y - 3);
  }
}

// The four zones side by side, as a gauge shows them.
void PaintGradients(HDC dc, const RECT& preview, common::GradientSet& set) {
  struct Span {
    int from, to;
  };
  // The spans meet edge to edge and the last ends at 70, the strip's width.
  constexpr Span kSpans[common::kZoneCount] = {{0, 10}, {10, 25}, {25, 35}, {35, 70}};
  platform::UniqueMemoryDc memory(CreateCompatibleDC(dc));
  // Made compatible with the target DC, because a new memory DC holds a monochrome bitmap and
  // would give a strip without colour.
  platform::UniqueBitmap strip(CreateCompatibleBitmap(dc, kGradientStripWidth, kGradientStripHeight));
  if (!memory || !strip) return;
  platform::SelectScope selectStrip(memory.get(), strip.get());
  const RECT area{0, 0, kGradientStripWidth, kGradientStripHeight};
  // A new bitmap's contents are undefined; black also remains where the set has fewer zones than
  // spans.
  FillRect(memory.get(), &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  for (size_t zone = 0; zone < set.size() && zone < common::kZoneCount; ++zone)
    set[zone]->PaintAt(memory.get(), area, kSpans[zone].from, kSpans[zone].to);
  BitBlt(dc, preview.left, preview.top, kGradientStripWidth, kGradientStripHeight, memory.get(), 0, 0, SRCCOPY);
}

}  // namespace

void PaintColorPreview(HDC dc, const RECT& preview, int group, common::ColorScheme& scheme, HFONT font) {
  if (group == kGroupMenu) return PaintMenu(dc, preview, scheme, font);
  if (group == kGroupTaskPanel) return PaintTaskPanel(dc, preview, scheme);
  if (common::GradientSet* set = GradientSetOf(scheme, group)) PaintGradients(dc, preview, *set);
}

}  // namespace config
