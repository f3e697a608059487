// orlo: the new-message row of the task manager popup.
#include "bar/items/NewMessages.h"

#include "bar/items/TaskPanel.h"
#include "bar/notify/NotifyButtons.h"

namespace orlo {

namespace {

// Writes what is new into the panel's own entries and collects pointers to those worth showing.
// Counts are unsigned, so 2 messages with 3 seen must give 0 here, not wrap round.
uint32_t Above(uint32_t count, uint32_t seen) { return count > seen ? count - seen : 0; }

}  // namespace

NewMessageRow CollectNewMessages(TaskPanel& panel) {
  NewMessageRow row;
  const NotificationButton* button = FindNotificationButton();
  // This early return leaves the entries' earlier counts as they were.
  if (!button || !button->visible) return row;
  row.shown = true;
  PanelNotifications& notifications = panel.Notifications();
  if (MissedCallEntry* missed = notifications.missedCallEntry()) {
    // The count is 1 however many calls are pending.
    missed->count = button->MissedPending() ? 1 : 0;
    if (missed->count) row.entries.push_back(missed);
  }
  if (MailEntry* mail = notifications.mailEntry()) {
    mail->newSms = Above(button->sms, button->seenSms);
    mail->newEmail = Above(button->email, button->seenEmail);
    if (mail->IsVisible()) row.entries.push_back(mail);
  }
  return row;
}

}  // namespace orlo
