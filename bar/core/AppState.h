// orlo's process-wide state: the windows it made or found, and the handles
// that start-up takes and shutdown gives back. Written only on the main
// thread.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "platform/RegistryNotify.h"
#include "common/OptionBits.h"
#include "common/backlight/BacklightController.h"

namespace orlo {

struct AppState {
  AppState();
  ~AppState();

  HINSTANCE instance = nullptr;
  HWND systemTaskbar = nullptr;
  // The system taskbar's previous window procedure while orlo has it
  // subclassed; null otherwise.
  WNDPROC systemTaskbarProc = nullptr;
  HWND barWindow = nullptr;
  platform::UniqueRegistryNotify taskSwitchNotify;
  platform::UniqueRegistryNotify wallpaperNotify;
  bool fileChangesRegistered = false;
  // The text of a stored file's error that ended the message loop; the
  // entry point shows it once the loop is left.
  std::wstring pendingError;
  // Height of a menu's icon cell: option 0x400 asks for big icons.
  int menuIconSize = 0;
  bool hooksReleased = false;
  // The backlight controller, made on first use (the first settings that
  // name a profile, or the backlight cell) and freed at shutdown.
  std::unique_ptr<common::BacklightController> backlightController;
};

AppState& App();

}  // namespace orlo
