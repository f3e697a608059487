// orlo: the memory gauge (see MemoryIndicator.h).
#include "bar/items/MemoryIndicator.h"

#include "common/appearance/Skin.h"

namespace orlo {

// Ties a memory model to a gauge window: settings flow into the model, the skin lends the
// painters, and a timer runs from Create until WM_DESTROY or destruction.
MemoryIndicator::MemoryIndicator(const common::Settings& settings, common::Skin* skin, MemoryReader reader)
    : IndicatorItem(std::make_unique<MemoryModel>(std::move(reader))) {
  AttachSkin(skin);
  ApplySettings(settings);
}

MemoryIndicator::~MemoryIndicator() { StopTimer(); }

void MemoryIndicator::ApplySettings(const common::Settings& settings) {
  if (settings.barOptions) model().SetParameters(settings.barOptions->memory);
  // Set even without bar options; a value of 0 puts the gauge back on the real total.
  memory().SetFullScale(settings.GetMemoryAs100Percent());
}

bool MemoryIndicator::Create(HINSTANCE instance, bool show, const RECT& rect) {
  if (!IndicatorItem::Create(instance, show, rect)) return false;
  // A failed SetTimer does not fail Create: the gauge stays, without its timer.
  timerRunning_ = SetTimer(window(), kMemoryTimerId, kMemoryTimerMs, nullptr) != 0;
  return true;
}

void MemoryIndicator::StopTimer() {
  // The flag makes a second call harmless, as when the destructor follows WM_DESTROY.
  if (timerRunning_ && window_) KillTimer(window(), kMemoryTimerId);
  timerRunning_ = false;
}

LRESULT MemoryIndicator::WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) StopTimer();
  return IndicatorItem::WindowMessage(window, message, wParam, lParam);
}

const common::GradientSet* MemoryIndicator::Painters() {
  common::ColorScheme* scheme = skin_ ? skin_->Scheme() : nullptr;
  return scheme ? &scheme->memory : nullptr;
}

}  // namespace orlo
