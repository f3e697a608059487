// orlo: the mail and missed-call entries, command buttons that the task
// manager popup shows in its row of new messages.
//
// The mail entry starts the inbox and then counts the messages as seen; it
// draws its image with "new SMS/new e-mail" beside it and is shown while
// either count is not zero. The missed-call entry opens the call log and is
// shown while its count is not zero. The popup sets the counts before it
// shows them.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "bar/commands/CommandButton.h"

namespace orlo {

class MailEntry : public LaunchButton {
 public:
  MailEntry(std::wstring program, HWND panelWindow);
  bool IsVisible() const override;
  // Starts the inbox (no parameters), then the messages count as seen on
  // the notification button and the panel is repainted.
  void Act() override;
  // The wide size, so that the row leaves room for the counts.
  SIZE GetSize() const override;
  // The image, then the counts in the rest of the wide width.
  void Draw(HDC dc, int x, int y) override;
  // The image's size (a small icon's without one) with the width doubled
  // when a large icon is at least that wide, else five times.
  SIZE WideSize() const;

  uint32_t newSms = 0;
  uint32_t newEmail = 0;
  HWND panelWindow;
};

class MissedCallEntry : public LaunchButton {
 public:
  explicit MissedCallEntry(std::wstring program);
  bool IsVisible() const override;
  // Opens the call log (and clears the missed-call bit).
  void Act() override;

  uint32_t count = 0;
};

}  // namespace orlo
