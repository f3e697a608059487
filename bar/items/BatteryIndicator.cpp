// orlo: the battery gauge (see BatteryIndicator.h).
#include "bar/items/BatteryIndicator.h"

#include "common/BarMessages.h"
#include "common/appearance/Skin.h"
#include "platform/DeviceState.h"
#include "platform/PowerStatus.h"

namespace orlo {

namespace {

// The mask picks the bits of the value that count, so two watches on the same value can send
// different messages. The handle starts as null, and stays so if the registration does not fill
// it.
platform::UniqueRegistryNotify WatchMain(HWND window, UINT message, DWORD mask) {
  const platform::RegistryChangeCondition condition{platform::RegistryCompare::AnyChange, mask};
  platform::RegistryNotifyHandle handle = nullptr;
  platform::RegistryNotifyWindow(HKEY_LOCAL_MACHINE, platform::state::kBattery, platform::state::kBatteryMain,
                                 window, message, &condition, &handle);
  return platform::UniqueRegistryNotify(handle);
}

}  // namespace

// The parameters are set before there is a window, so the first level, computed in
// IndicatorItem::Create, already follows them.
BatteryIndicator::BatteryIndicator(const common::Settings& settings, common::Skin* skin)
    : IndicatorItem(std::make_unique<BatteryModel>()) {
  AttachSkin(skin);
  ApplySettings(settings);
}

// The timer is stopped here because window_ is still alive; the base destructor detaches the item
// before it destroys the window, so WM_DESTROY no longer arrives in WindowMessage.
BatteryIndicator::~BatteryIndicator() {
  chargeNotify_.reset();
  chargingNotify_.reset();
  StopTimer();
}

void BatteryIndicator::ApplySettings(const common::Settings& settings) {
  if (settings.barOptions) model().SetParameters(settings.barOptions->battery);
}

bool BatteryIndicator::Create(HINSTANCE instance, bool show, const RECT& rect) {
  if (!IndicatorItem::Create(instance, show, rect)) return false;
  chargeNotify_ = WatchMain(window(), INDMSG_BATTERY_CHANGED, platform::state::kMainPercentMask);
  chargingNotify_ = WatchMain(window(), INDMSG_CHARGING_CHANGED, platform::state::kMainChargingMask);
  RestartTimer();
  return true;
}

void BatteryIndicator::StopTimer() {
  if (timerRunning_ && window_) KillTimer(window(), kBatteryTimerId);
  timerRunning_ = false;
}

// The next tick comes a full 1000 ms from now. Refresh(false) leaves the charging animation where
// it is: step 30 stays 30, and the next tick makes it 31 if the charge is above 30.
void BatteryIndicator::RestartTimer() {
  StopTimer();
  // A fresh reading from the driver, not its cached one, after the charging
  // state changed.
  platform::PowerStatus status;
  platform::QueryPowerStatus(&status, true);
  timerRunning_ = SetTimer(window(), kBatteryTimerId, kBatteryTimerMs, nullptr) != 0;
  Refresh(false);
}

LRESULT BatteryIndicator::WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case INDMSG_BATTERY_CHANGED:
      Refresh(false);
      return 0;
    case INDMSG_CHARGING_CHANGED:
      RestartTimer();
      return 0;
    // For a window destroyed while the item still lives; the break lets the base see the message
    // too.
    case WM_DESTROY:
      StopTimer();
      break;
  }
  return IndicatorItem::WindowMessage(window, message, wParam, lParam);
}

const common::GradientSet* BatteryIndicator::Painters() {
  // On null, DrawContent draws neither bar nor text, unless the options ask for numbers only.
  common::ColorScheme* scheme = skin_ ? skin_->Scheme() : nullptr;
  return scheme ? &scheme->battery : nullptr;
}

}  // namespace orlo
