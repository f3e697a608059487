// orlo.exe: the bar. A single instance: a second start forwards its command
// line to the running copy as a bar message and ends.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "bar/core/AppState.h"
#include "bar/app/CommandLine.h"
#include "bar/app/Lifecycle.h"
#include "common/BarMessages.h"
#include "common/settings/IniFile.h"
#include "common/settings/ProgramFolder.h"
#include "platform/MessageBox.h"
#include "platform/OtherWindow.h"

namespace {

std::wstring ProgramFolderOf(HINSTANCE instance) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(instance, path, MAX_PATH);
  wchar_t* slash = wcsrchr(path, L'\\');
  if (!slash) return L"";
  slash[1] = L'\0';
  return path;
}

// Every message of the thread; WM_COMMAND CMD_EXIT, whatever window it was
// posted to, ends the loop instead of being dispatched.
WPARAM RunMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_COMMAND && LOWORD(msg.wParam) == CMD_EXIT) {
      orlo::ReleaseSystemHooks();
      PostQuitMessage(0);
      continue;
    }
    DispatchMessageW(&msg);
  }
  return msg.wParam;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  if (HWND running = FindWindowW(kBarWindowClass, nullptr)) {
    platform::PostMessageAnywhere(running, orlo::ForwardedMessage(commandLine), 0, 0);
    return 0;
  }
  InitCommonControls();
  common::SetProgramFolder(ProgramFolderOf(instance));
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  WPARAM exitCode = 0;
  try {
    orlo::InitBar(instance);
    exitCode = RunMessageLoop();
  } catch (const common::LoadError& error) {
    orlo::App().pendingError = error.text();
  }
  // A stored file that nothing below could do without: say which; the
  // shutdown then still leaves the system taskbar as it was found.
  if (!orlo::App().pendingError.empty())
    platform::ShowMessageBox(GetForegroundWindow(), orlo::App().pendingError.c_str(), L"", MB_OK);
  orlo::Shutdown();
  CoUninitialize();
  return static_cast<int>(exitCode);
}
