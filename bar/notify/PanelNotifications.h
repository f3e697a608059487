// orlo: the task panel's notification state: the watches on the device's
// unread SMS and e-mail counts, phone status and active application, the
// notification and download buttons' taps and holds, the mail and
// missed-call entries, the update check's schedule and its result, and the
// new-version dialog.
//
// The watches post to the panel's window: PANELMSG_SMS_CHANGED,
// PANELMSG_EMAIL_CHANGED and PANELMSG_PHONE_CHANGED are handled here,
// PANELMSG_REFRESH_TASKS (the active application changed) by the panel's
// task list. PANELMSG_UPDATE_FOUND (a check finished) and
// PANELMSG_SHOW_UPDATE (the download button was tapped) are handled here.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>

#include "bar/notify/NotifyEntries.h"
#include "bar/notify/UpdateSchedule.h"
#include "common/update/UpdateResult.h"
#include "platform/RegistryNotify.h"

namespace common {
class BarButton;
}

namespace orlo {

class PanelNotifications {
 public:
  PanelNotifications() = default;
  PanelNotifications(const PanelNotifications&) = delete;
  PanelNotifications& operator=(const PanelNotifications&) = delete;
  // Ends the watches; a running update check is waited for a second at
  // most and otherwise left to finish alone.
  ~PanelNotifications();

  // Starts the four watches to the panel's window, reads the counts (the
  // messages already unread count as seen; a missed call already there is
  // new) and makes the mail and missed-call entries.
  void Attach(HWND panel);
  // The panel messages above; false for any other.
  bool Handle(UINT message);
  // After a reload (new buttons): the counts seen at attach are the
  // baseline again, the missed call is new, and the counts are read anew.
  void Relayout();
  // A tap or hold on one of the built-in buttons; false for another button.
  bool Tap(const common::BarButton& button);
  bool Hold(const common::BarButton& button);
  // One tick of the panel's timer: the update check's schedule.
  void Tick(unsigned periodMs);

  MailEntry* mailEntry() const { return mail_.get(); }
  MissedCallEntry* missedCallEntry() const { return missed_.get(); }
  const common::UpdateResult& update() const { return update_; }
  const UpdateScheduler& scheduler() const { return scheduler_; }

 private:
  void Repaint() const;
  void ReadSms();
  void ReadEmail();
  void ReadPhone();
  void TapNotification();
  void UpdateFound();
  void ShowUpdate();

  HWND panel_ = nullptr;
  platform::UniqueRegistryNotify smsWatch_, emailWatch_, phoneWatch_, activeWatch_;
  std::unique_ptr<MailEntry> mail_;
  std::unique_ptr<MissedCallEntry> missed_;
  uint32_t attachSms_ = 0;
  uint32_t attachEmail_ = 0;
  common::UpdateResult update_;
  // Last: it goes first, so a worker still running never outlives what it
  // was started from here (it only holds its own copy anyway).
  UpdateScheduler scheduler_;
};

}  // namespace orlo
