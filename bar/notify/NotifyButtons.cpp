// orlo: the notification and download buttons (see NotifyButtons.h).
#include "bar/notify/NotifyButtons.h"

#include <memory>

#include "common/settings/Settings.h"

namespace orlo {

namespace {

template <typename Kind>
Kind* FindButton(int identifier) {
  for (const auto& button : common::GetSettings().barButtons)
    if (button->identifier == identifier)
      if (auto* found = dynamic_cast<Kind*>(button.get())) return found;
  return nullptr;
}

}  // namespace

int NotificationButton::Frame() const {
  const bool messages = MessagesPending(), missedCall = MissedPending();
  if (messages && missedCall) return 2;
  if (messages) return 0;
  if (missedCall) return 1;
  return -1;
}

void NotificationButton::SetSms(uint32_t count) {
  if (count < sms) seenSms = count;
  sms = count;
  ShowPending();
}

void NotificationButton::SetEmail(uint32_t count) {
  if (count < email) seenEmail = count;
  email = count;
  ShowPending();
}

void NotificationButton::SetMissed(bool on) {
  missed = on ? 1 : 0;
  ShowPending();
}

void NotificationButton::Acknowledge() {
  seenSms = sms;
  seenMissed = missed;
  seenEmail = email;
  ShowPending();
}

void NotificationButton::AcknowledgeMessages() {
  seenSms = sms;
  seenEmail = email;
  ShowPending();
}

void NotificationButton::ShowPending() { visible = MessagesPending() || MissedPending(); }

void InstallNotifyButtons() {
  common::SetBuiltInButtonMakers([]() -> std::unique_ptr<common::BarButton> { return std::make_unique<NotificationButton>(); },
                                 []() -> std::unique_ptr<common::BarButton> { return std::make_unique<DownloadButton>(); });
}

NotificationButton* FindNotificationButton() { return FindButton<NotificationButton>(common::kNotificationButtonId); }
DownloadButton* FindDownloadButton() { return FindButton<DownloadButton>(common::kDownloadButtonId); }

int ButtonFrame(const common::BarButton& button) {
  if (const auto* notification = dynamic_cast<const NotificationButton*>(&button)) return notification->Frame();
  return 0;
}

}  // namespace orlo
