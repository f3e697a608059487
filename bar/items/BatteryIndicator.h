// orlo: the battery gauge of the bar (settings section "Battery", created
// while the general option 0x2000 is set). It reads the charge every second
// and as soon as the device's battery state value "Main" changes: a change
// of the charge (upper 16 bits) refreshes it, a change of the charging state
// (lower 16 bits) restarts its timer.
#pragma once
#include "bar/items/BatteryModel.h"
#include "bar/items/IndicatorItem.h"
#include "platform/RegistryNotify.h"

namespace orlo {

inline constexpr UINT_PTR kBatteryTimerId = 10;
inline constexpr UINT kBatteryTimerMs = 1000;

class BatteryIndicator : public IndicatorItem {
 public:
  // Parameters from the settings' "Battery" section; skin may be null and
  // attached later.
  BatteryIndicator(const common::Settings& settings, common::Skin* skin);
  // Ends both notifications and the timer before the window goes.
  ~BatteryIndicator() override;

  // The window, then the two notifications on "Main" and the timer.
  bool Create(HINSTANCE instance, bool show, const RECT& rect) override;
  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  const common::GradientSet* Painters() override;

  // Copies the "Battery" section's options, grid, zones and reserved word
  // into the model (as a reload does); the rectangle is Move's.
  void ApplySettings(const common::Settings& settings);

  BatteryModel& battery() { return static_cast<BatteryModel&>(model()); }

 private:
  // Starts the timer anew and reads the battery at once.
  void RestartTimer();
  void StopTimer();

  platform::UniqueRegistryNotify chargeNotify_;
  platform::UniqueRegistryNotify chargingNotify_;
  bool timerRunning_ = false;
};

}  // namespace orlo
