// devshell.exe: the simulated Pocket PC's own shell. It owns the system
// taskbar, the Today screen and the input panel button, follows the
// foreground window, and provisions a new device on its first boot.
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <memory>

#include "DeviceControl.h"
#include "ForegroundTracker.h"
#include "Provisioning.h"
#include "ShellWindows.h"
#include "SipButton.h"
#include "SystemTaskbar.h"
#include "TodayScreen.h"
#include "platform/MessageBox.h"

namespace {

std::unique_ptr<devshell::ForegroundTracker> g_tracker;

void CALLBACK PollForeground(HWND, UINT, UINT_PTR, DWORD) {
  if (g_tracker) g_tracker->Check();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  using namespace devshell;
  if (FindWindowW(kTaskbarClass, nullptr)) return 0;  // the device already has its shell
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  if (!IsProvisioned()) ProvisionDevice();

  SystemTaskbar::RegisterWindowClass(instance);
  TodayScreen::RegisterWindowClass(instance);
  SipButton::RegisterWindowClass(instance);
  DeviceControl::RegisterWindowClass(instance);
  TodayScreen today;
  SystemTaskbar taskbar;
  SipButton sip;
  DeviceControl control;
  if (!today.Create(instance) || !taskbar.Create(instance) || !sip.Create(instance) || !control.Create(instance)) {
    // Said on the console too: without a display the box cannot show.
    fprintf(stderr, "devshell: the windows could not be made (error %lu)\n", GetLastError());
    platform::ShowMessageBox(nullptr, L"The device shell could not create its windows.", L"devshell", MB_ICONERROR);
    return 1;
  }
  SetForegroundWindow(today.window());

  g_tracker = std::make_unique<ForegroundTracker>(taskbar.window());
  // The win-event hook reports most changes at once; the poll catches the
  // ones a hook misses (a title change, a window that was destroyed).
  UINT_PTR poll = SetTimer(nullptr, 0, 200, PollForeground);
  g_tracker->Check();

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  KillTimer(nullptr, poll);
  g_tracker.reset();
  CoUninitialize();
  return 0;
}
