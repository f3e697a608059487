// orlo: the memory gauge of the bar (settings section "Memory", created
// while the general option 0x100 is set): free program memory, read every
// 30 seconds.
#pragma once
#include "bar/items/IndicatorItem.h"
#include "bar/items/MemoryModel.h"

namespace orlo {

inline constexpr UINT_PTR kMemoryTimerId = 100;
inline constexpr UINT kMemoryTimerMs = 30000;

class MemoryIndicator : public IndicatorItem {
 public:
  // Parameters from the settings' "Memory" section and MemoryAs100Percent;
  // skin may be null and attached later. reader is where the memory status
  // comes from.
  MemoryIndicator(const common::Settings& settings, common::Skin* skin, MemoryReader reader = ReadPlatformMemory);
  ~MemoryIndicator() override;

  // The window, then the timer.
  bool Create(HINSTANCE instance, bool show, const RECT& rect) override;
  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  const common::GradientSet* Painters() override;

  // Copies the "Memory" section's options, grid, zones and reserved word
  // and the MemoryAs100Percent setting into the model (as a reload does);
  // the rectangle is Move's.
  void ApplySettings(const common::Settings& settings);

  MemoryModel& memory() { return static_cast<MemoryModel&>(model()); }

 private:
  void StopTimer();

  bool timerRunning_ = false;
};

}  // namespace orlo
