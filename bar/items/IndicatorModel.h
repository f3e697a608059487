// orlo: the model behind a level gauge of the bar (battery, memory). It
// reads a platform value, turns it into the filled width of a bar, and draws
// that bar with four zone painters (red, yellow, green, empty) and the value
// as centred text in a font sized to the gauge.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "common/appearance/ColorScheme.h"
#include "common/settings/Settings.h"
#include "platform/Handles.h"
#include "common/OptionBits.h"

namespace orlo {

// Gauges lower than this show no text.
inline constexpr int kIndicatorMinTextHeight = 7;

class IndicatorModel {
 public:
  IndicatorModel() = default;
  IndicatorModel(const IndicatorModel&) = delete;
  IndicatorModel& operator=(const IndicatorModel&) = delete;
  virtual ~IndicatorModel() = default;

  // The bar over the model's rectangle with the painters of the gauge
  // (red, yellow, green, empty); fewer than four draws nothing.
  virtual void DrawBar(HDC dc, const common::GradientSet& painters);
  // The value text centred in rect, in the DC's text colour, when the
  // options ask for text and the gauge is high enough for it.
  virtual void DrawValueText(HDC dc, const RECT& rect);
  // Reads the platform value again; true when something visible changed.
  // tick is true only for the gauge's timer, the time base of animations.
  virtual bool Update(bool tick) = 0;
  virtual int Reserved() const { return 0; }

  // What the text shows.
  virtual std::wstring ValueText() const = 0;

  // The options, grid and zones of the settings section, and its reserved
  // word; the rectangle stays the model's own.
  void SetParameters(const common::IndicatorOptions& section);
  const common::IndicatorOptions& parameters() const { return parameters_; }
  // The gauge's client rectangle (0, 0, width, height).
  void SetRect(const RECT& rect) { parameters_.rect = rect; }
  // Forgets the value font; the next text builds it for the current height.
  void DropFont() { font_.reset(); }
  // The filled width in pixels.
  int level() const { return level_; }

 protected:
  int width() const { return parameters_.rect.right - parameters_.rect.left; }
  int height() const { return parameters_.rect.bottom - parameters_.rect.top; }

  int level_ = 0;

 private:
  HFONT ValueFont();

  platform::UniqueFont font_;
  int fontHeight_ = 0;
  common::IndicatorOptions parameters_;
};

}  // namespace orlo
