// orlo: a level gauge of the bar (the battery and the memory gauge): a bar
// item that owns an indicator model, paints the model's bar and text over
// the bar background, recomputes on its timer and passes a tap through to
// whatever lies beneath it in the system taskbar.
#pragma once
#include <memory>

#include "bar/items/BarItem.h"
#include "bar/items/IndicatorModel.h"

namespace orlo {

class IndicatorItem : public BarItem {
 public:
  explicit IndicatorItem(std::unique_ptr<IndicatorModel> model);
  ~IndicatorItem() override;

  // The window, shown at rect; the model then takes the client size and
  // computes its value.
  bool Create(HINSTANCE instance, bool show, const RECT& rect) override;
  void DrawContent(HDC dc, const RECT& rect) override;
  // A gauge takes no taps of its own (they pass through, see StylusDown).
  void Tap(HWND window, int x, int y) override;
  void Timer(HWND window, UINT_PTR timerId, LPARAM lParam) override;
  // Posts the stylus press to the first window beneath the gauge that
  // holds the point (a sibling in the system taskbar, else the taskbar).
  void StylusDown(HWND window, WPARAM wParam, LPARAM lParam) override;
  // The release follows the press to the same window, so that what lies
  // beneath sees a whole tap.
  void StylusUp(HWND window, WPARAM wParam, LPARAM lParam) override;
  // As the base; the model takes the new size and drops its font.
  void Move(const RECT& rect, bool show) override;
  // The gauge's zone painters from the skin's colour scheme; null without
  // a scheme.
  virtual const common::GradientSet* Painters() = 0;

  IndicatorModel& model() { return *model_; }
  const IndicatorModel& model() const { return *model_; }

 protected:
  // Recomputes the model; repaints without erase when it changed.
  void Refresh(bool tick);
  // Gives the model the window's client rectangle, drops its font and
  // recomputes.
  void Resize();

 private:
  std::unique_ptr<IndicatorModel> model_;
  HWND pressTarget_ = nullptr;  // where the last stylus press was passed
};

}  // namespace orlo
