// orlo: the mail and missed-call entries (see NotifyEntries.h).
#include "bar/notify/NotifyEntries.h"

#include <string>

#include "bar/notify/MessagePrograms.h"
#include "bar/notify/NotifyButtons.h"
#include "common/OptionBits.h"
#include "common/TextIds.h"
#include "common/appearance/ShadowText.h"

namespace orlo {

// Both entries carry text 13 as their label, as the options command does.
MailEntry::MailEntry(std::wstring program, HWND panelWindow)
    : LaunchButton(L"mail.png", common::kTextOptions, kCommandMaskMail, std::move(program)),
      panelWindow(panelWindow) {}

bool MailEntry::IsVisible() const { return newSms != 0 || newEmail != 0; }

void MailEntry::Act() {
  LaunchProgram(program, {});
  if (NotificationButton* button = FindNotificationButton()) button->AcknowledgeMessages();
  if (panelWindow) InvalidateRect(panelWindow, nullptr, FALSE);
}

SIZE MailEntry::WideSize() const {
  SIZE size = CommandButton::GetSize();
  size.cx = GetSystemMetrics(SM_CXICON) >= size.cx ? size.cx * 2 : size.cx * 5;
  return size;
}

SIZE MailEntry::GetSize() const { return WideSize(); }

void MailEntry::Draw(HDC dc, int x, int y) {
  CommandButton::Draw(dc, x, y);
  const SIZE picture = CommandButton::GetSize();
  const RECT text{x + picture.cx + 2, y, x + WideSize().cx, y + picture.cy};
  common::DrawShadowText(dc, text, std::to_wstring(newSms) + L"/" + std::to_wstring(newEmail), false);
}

MissedCallEntry::MissedCallEntry(std::wstring program)
    : LaunchButton(L"phone_call.png", common::kTextOptions, kCommandMaskMissedCall, std::move(program)) {}

bool MissedCallEntry::IsVisible() const { return count != 0; }

void MissedCallEntry::Act() { OpenCallLog(); }

}  // namespace orlo
