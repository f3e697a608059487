// orlo: the task panel's notification state (see PanelNotifications.h).
#include "bar/notify/PanelNotifications.h"

#include "bar/notify/MessagePrograms.h"
#include "bar/notify/NotifyButtons.h"
#include "bar/notify/UpdateDialog.h"
#include "common/BarMessages.h"
#include "common/settings/BarButton.h"
#include "common/settings/Settings.h"
#include "common/update/DayNumber.h"
#include "platform/DeviceState.h"

namespace orlo {

namespace {

platform::UniqueRegistryNotify Watch(HKEY root, const wchar_t* key, const wchar_t* value, HWND window, UINT message) {
  platform::RegistryNotifyHandle handle = nullptr;
  if (!platform::RegistryNotifyWindow(root, key, value, window, message, nullptr, &handle)) handle = nullptr;
  return platform::UniqueRegistryNotify(handle);
}

}  // namespace

PanelNotifications::~PanelNotifications() = default;

void PanelNotifications::Attach(HWND panel) {
  using namespace platform::state;
  panel_ = panel;
  activeWatch_ = Watch(HKEY_CURRENT_USER, kShellState, kActiveApplication, panel, PANELMSG_REFRESH_TASKS);
  smsWatch_ = Watch(HKEY_CURRENT_USER, kSmsUnread, kUnreadCount, panel, PANELMSG_SMS_CHANGED);
  emailWatch_ = Watch(HKEY_CURRENT_USER, kEmailUnread, kUnreadCount, panel, PANELMSG_EMAIL_CHANGED);
  phoneWatch_ = Watch(HKEY_LOCAL_MACHINE, kPhone, kPhoneStatus, panel, PANELMSG_PHONE_CHANGED);

  attachSms_ = ReadSmsCount();
  attachEmail_ = ReadEmailCount();
  if (NotificationButton* button = FindNotificationButton()) {
    // The current counts start where the seen ones do, so that messages
    // read before the next arrival lower the baseline with them.
    button->seenSms = button->sms = attachSms_;
    button->seenEmail = button->email = attachEmail_;
    button->seenMissed = 0;
    button->SetMissed(ReadMissedCall().value_or(false));
  }
  mail_ = std::make_unique<MailEntry>(InboxProgram(), panel);
  missed_ = std::make_unique<MissedCallEntry>(PhoneProgram());
}

void PanelNotifications::Repaint() const {
  if (panel_) InvalidateRect(panel_, nullptr, FALSE);
}

void PanelNotifications::ReadSms() {
  const uint32_t count = ReadSmsCount();
  if (NotificationButton* button = FindNotificationButton()) button->SetSms(count);
}

void PanelNotifications::ReadEmail() {
  const uint32_t count = ReadEmailCount();
  if (NotificationButton* button = FindNotificationButton()) button->SetEmail(count);
}

void PanelNotifications::ReadPhone() {
  const auto missed = ReadMissedCall();
  NotificationButton* button = FindNotificationButton();
  if (missed && button) button->SetMissed(*missed);
}

bool PanelNotifications::Handle(UINT message) {
  switch (message) {
    case PANELMSG_SMS_CHANGED:
      ReadSms();
      break;
    case PANELMSG_EMAIL_CHANGED:
      ReadEmail();
      break;
    case PANELMSG_PHONE_CHANGED:
      ReadPhone();
      break;
    case PANELMSG_UPDATE_FOUND:
      UpdateFound();
      return true;
    case PANELMSG_SHOW_UPDATE:
      ShowUpdate();
      return true;
    default:
      return false;
  }
  Repaint();
  return true;
}

void PanelNotifications::Relayout() {
  if (NotificationButton* button = FindNotificationButton()) {
    button->seenSms = button->sms = attachSms_;
    button->seenEmail = button->email = attachEmail_;
    button->seenMissed = 0;
    button->ShowPending();
  }
  ReadSms();
  ReadEmail();
  ReadPhone();
}

bool PanelNotifications::Tap(const common::BarButton& button) {
  if (button.identifier == common::kNotificationButtonId) {
    TapNotification();
    return true;
  }
  if (button.identifier == common::kDownloadButtonId) {
    if (DownloadButton* download = FindDownloadButton()) download->visible = false;
    Repaint();
    if (panel_) PostMessageW(panel_, PANELMSG_SHOW_UPDATE, 0, 0);
    return true;
  }
  return false;
}

bool PanelNotifications::Hold(const common::BarButton& button) {
  if (button.identifier == common::kNotificationButtonId) {
    if (NotificationButton* notification = FindNotificationButton()) notification->Acknowledge();
    ClearMissedCallBit();
    return true;
  }
  if (button.identifier == common::kDownloadButtonId) {
    if (DownloadButton* download = FindDownloadButton()) download->visible = false;
    return true;
  }
  return false;
}

void PanelNotifications::TapNotification() {
  const NotificationButton* button = FindNotificationButton();
  if (!button) return;
  const bool messages = button->MessagesPending(), missedCall = button->MissedPending();
  if (messages && missedCall) {
    // The task manager popup lists both entries.
    if (HWND bar = FindWindowW(kBarWindowClass, nullptr)) PostMessageW(bar, BARMSG_TASK_MANAGER, 0, 0);
  } else if (messages) {
    OpenSmsInbox();
  } else if (missedCall) {
    OpenCallLog();
  }
}

void PanelNotifications::Tick(unsigned periodMs) { scheduler_.Tick(periodMs, panel_, update_); }

void PanelNotifications::UpdateFound() {
  common::GetSettings().dayUpdate = common::TodayDayNumber();
  if (auto finished = scheduler_.TakeFinished()) update_ = *finished;
  if (!common::OffersNewerBuild(update_)) return;
  DownloadButton* download = FindDownloadButton();
  if (!download) return;
  download->panelWindow = panel_;
  download->versionText = update_.version.value_or(L"");
  download->url = update_.url.value_or(L"");
  download->build = update_.build;
  download->visible = true;
  Repaint();
}

void PanelNotifications::ShowUpdate() {
  ShowUpdateDialog();
  update_.dialogShown = true;
}

}  // namespace orlo
