// orlo: drawing of a level gauge's bar and text (see IndicatorModel.h).
#include "bar/items/IndicatorModel.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace orlo {

namespace {

using common::ZoneGradient;

// The gauge's measures: width, one percent of it, and the ends of the red
// and yellow zones in pixels.
struct Zones {
  int width;
  double percent;
  int red;
  int yellow;
};

// A zone end in pixels, held inside the bar: a hand-edited percentage far
// beyond 100 would not fit an int.
int ZoneEnd(int zonePercent, double percent, int width) {
  return static_cast<int>(std::clamp(zonePercent * percent, 0.0, static_cast<double>(width)));
}

Zones ZonesOf(const common::IndicatorOptions& p) {
  const int width = static_cast<int>(std::clamp<int64_t>(int64_t{p.rect.right} - p.rect.left, 0, INT_MAX));
  const double percent = width * 0.01;
  return {width, percent, ZoneEnd(p.zonePercent1, percent, width), ZoneEnd(p.zonePercent2, percent, width)};
}

// The zone a position of the bar lies in; also the zone of the level.
int ZoneAt(int x, const Zones& z) {
  if (x > z.yellow) return common::kZoneGreen;
  if (x > z.red) return common::kZoneYellow;
  return common::kZoneRed;
}

// Grid distances of 1 and 100 percent draw no lines.
bool HasGrid(const common::IndicatorOptions& p) {
  return (p.options & kIndicatorGrid) && p.gridPercent >= 2 && p.gridPercent <= 99;
}

// The x of each grid line: one pixel before every grid percent of the width,
// from 0 to 100 percent.
template <typename Line>
void ForEachGridLine(const common::IndicatorOptions& p, const Zones& z, Line line) {
  for (int i = 0; i <= 100; i += p.gridPercent) line(static_cast<int>(i * z.percent) - 1);
}

class Painters {
 public:
  Painters(HDC dc, const RECT& rect, const common::GradientSet& set) : dc_(dc), rect_(rect), set_(set) {}
  // A missing painter is skipped.
  void Fill(int zone, int from, int to) const {
    if (ZoneGradient* p = set_[zone].get()) p->PaintAt(dc_, rect_, from, to);
  }
  void GridLine(int zone, int x) const {
    if (ZoneGradient* p = set_[zone].get()) p->DrawSeparator(dc_, rect_.top, x);
  }
  bool Has(int zone) const { return set_[zone] != nullptr; }

 private:
  HDC dc_;
  const RECT& rect_;
  const common::GradientSet& set_;
};

void PaintEmptyPart(const Painters& paint, const common::IndicatorOptions& p, const Zones& z, int level) {
  if (level >= z.width || !paint.Has(common::kZoneGray)) return;
  paint.Fill(common::kZoneGray, level, z.width);
  if (HasGrid(p)) ForEachGridLine(p, z, [&](int x) { paint.GridLine(common::kZoneGray, x); });
}

void PaintFilledPart(const Painters& paint, const common::IndicatorOptions& p, const Zones& z, int level) {
  using common::kZoneGreen, common::kZoneRed, common::kZoneYellow;
  if (p.options & kIndicatorZoneFill) {
    paint.Fill(ZoneAt(level, z), 0, z.width);
  } else if (p.options & kIndicatorAllZones) {
    if (level > z.yellow) {
      paint.Fill(kZoneGreen, z.yellow, level);
      paint.Fill(kZoneYellow, z.red, z.yellow);
      paint.Fill(kZoneRed, 0, z.red);
    } else if (level > z.red) {
      paint.Fill(kZoneYellow, z.red, level);
      paint.Fill(kZoneRed, 0, z.red);
    } else {
      paint.Fill(kZoneRed, 0, level);
    }
  } else if (level > z.red) {
    paint.Fill(ZoneAt(level, z), 0, level);
  } else {
    // A low level shows the whole red zone, so that it catches the eye.
    paint.Fill(kZoneRed, 0, z.red);
  }
}

void PaintGridOverFill(const Painters& paint, const common::IndicatorOptions& p, const Zones& z, int level) {
  if (!HasGrid(p)) return;
  const bool eachZone = p.options & kIndicatorAllZones;
  ForEachGridLine(p, z, [&](int x) {
    if (x < level) paint.GridLine(eachZone ? ZoneAt(x, z) : ZoneAt(level, z), x);
  });
}

}  // namespace

void IndicatorModel::SetParameters(const common::IndicatorOptions& section) {
  parameters_.options = section.options;
  parameters_.gridPercent = section.gridPercent;
  parameters_.zonePercent1 = section.zonePercent1;
  parameters_.zonePercent2 = section.zonePercent2;
  parameters_.reserved = section.reserved;
}

void IndicatorModel::DrawBar(HDC dc, const common::GradientSet& painters) {
  if (painters.size() < common::kZoneCount) return;
  const Painters paint(dc, parameters_.rect, painters);
  const Zones zones = ZonesOf(parameters_);
  PaintEmptyPart(paint, parameters_, zones, level_);
  PaintFilledPart(paint, parameters_, zones, level_);
  PaintGridOverFill(paint, parameters_, zones, level_);
}

HFONT IndicatorModel::ValueFont() {
  const int h = height();
  if (!font_ || fontHeight_ != h) {
    LOGFONTW font{};
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(font), &font);
    // Characters 95 % of the gauge's height; the width follows the height.
    font.lfHeight = -static_cast<int>(h - h * 0.05);
    font.lfWidth = 0;
    font_.reset(CreateFontIndirectW(&font));
    fontHeight_ = h;
  }
  return font_.get();
}

void IndicatorModel::DrawValueText(HDC dc, const RECT& rect) {
  if (!(parameters_.options & kIndicatorText) || height() < kIndicatorMinTextHeight) return;
  platform::SelectScope font(dc, ValueFont());
  SetBkMode(dc, TRANSPARENT);
  const std::wstring text = ValueText();
  RECT area = rect;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace orlo
