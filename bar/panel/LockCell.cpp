/*
 * Runs two device actions: pressing the lock key and posting a message to the bar's window.
 */
#include "bar/panel/LockCell.h"

#include "common/WindowNames.h"
#include "common/settings/IniFile.h"
#include "platform/KeyPress.h"
#include "platform/OtherWindow.h"
#include "platform/SystemWindows.h"

namespace orlo {

void LockCell::Run(HWND /*window*/, int /*x*/, int /*y*/) {
  if (HWND today = platform::FindTodayWindow()) platform::ActivateWindow(today);
  platform::KeyDown(kLockKey);
  // The key is held down for a quarter of a second, and the calling thread waits that long.
  Sleep(250);
  platform::KeyUp(kLockKey);
}

std::unique_ptr<common::IniNode> LockCell::ToEntry() const {
  return std::make_unique<common::IniNode>(L"lock", PositionText());
}

// The window is looked up once, here: a cell made before the bar's window exists has a null target
// and its Run does nothing.
BarMessageCell::BarMessageCell(UINT message)
    : message_(message), target_(FindWindowW(kBarWindowClass, nullptr)) {}

void BarMessageCell::Run(HWND /*window*/, int /*x*/, int /*y*/) {
  if (target_) platform::PostMessageAnywhere(target_, message_, 0, 0);
}

}  // namespace orlo
