// orlo: the bar's own kinds of the two built-in bar buttons.
//
// The notification button keeps six counters: the SMS and e-mail counts
// and the missed-call flag the user has acknowledged ("seen"), and the
// current ones. Messages are pending when a current count is above its
// seen count, a missed call when the flag is above its seen flag; the
// button is visible while either is. Its image is a strip of three frames:
// 0 messages, 1 a missed call, 2 both.
//
// The download button keeps what the update check found: the version text,
// the build number and the download address, and the panel it repaints.
// Both live as long as the settings that hold them.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "common/settings/BarButton.h"

namespace orlo {

inline constexpr int kNotificationFrames = 3;

class NotificationButton : public common::BarButton {
 public:
  bool MessagesPending() const { return sms > seenSms || email > seenEmail; }
  bool MissedPending() const { return missed > seenMissed; }
  // The frame of the strip to draw, or -1 for nothing.
  int Frame() const;
  // A new SMS count: a lower one than before (messages read) lowers the
  // seen count with it, so only later arrivals count as new.
  void SetSms(uint32_t count);
  void SetEmail(uint32_t count);
  void SetMissed(bool on);
  // Everything current counts as seen.
  void Acknowledge();
  // The current SMS and e-mail counts count as seen; the missed call stays.
  void AcknowledgeMessages();
  // The visible flag follows what is pending.
  void ShowPending();

  uint32_t seenSms = 0;
  uint32_t seenEmail = 0;
  uint32_t seenMissed = 0;
  uint32_t sms = 0;
  uint32_t email = 0;
  uint32_t missed = 0;
};

class DownloadButton : public common::BarButton {
 public:
  HWND panelWindow = nullptr;
  std::wstring versionText;
  int32_t build = 0;
  std::wstring url;
};

// Makes the settings build the built-in buttons as the kinds above. Called
// before the first settings are built.
void InstallNotifyButtons();

// The current settings' buttons of those kinds, or null when the settings
// hold none (the notification button is left out by an option).
NotificationButton* FindNotificationButton();
DownloadButton* FindDownloadButton();

// The frame a bar button of the panel shows: the notification button's
// pending frame (-1: nothing), 0 for every other button.
int ButtonFrame(const common::BarButton& button);

}  // namespace orlo
