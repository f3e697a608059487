// "ctlpnl.exe", the device's control-panel host: starts one applet of a
// control-panel file, or opens the control panel itself (see AppletCommand.h
// for the command line and ControlPanelWindow.h for the control panel).
//
// Exit codes: 0 the applet ran (or the control panel closed); 1 a command
// line that is not valid; 2 the file does not exist; 3 it cannot be loaded;
// 4 it is not a control-panel file (no CPlApplet); 5 it refused to start
// (CPL_INIT); 6 it has no applet of that number; 7 the applet refused to
// open. Every failure is also shown in a message box, unless --quiet.
#include <windows.h>

#include <string>

#include "AppletCommand.h"
#include "AppletFile.h"
#include "ControlPanelWindow.h"
#include "common/CommandLine.h"
#include "platform/MessageBox.h"

namespace {

enum ExitCode : int {
  kOk = 0,
  kBadCommandLine = 1,
  kFileNotFound = 2,
  kNotLoadable = 3,
  kNoEntry = 4,
  kInitRefused = 5,
  kNoSuchApplet = 6,
  kAppletRefused = 7,
};

constexpr wchar_t kCaption[] = L"Settings";

int Fail(const ctlpnl::AppletCommand& command, int code, const std::wstring& text) {
  if (!command.quiet) platform::ShowMessageBox(nullptr, text.c_str(), kCaption, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  return code;
}

int RunApplet(const ctlpnl::AppletCommand& command) {
  const std::wstring path = ctlpnl::AppletFile::ResolvePath(command.file);
  const std::wstring quoted = L"\"" + command.file + L"\"";
  ctlpnl::OpenError error = ctlpnl::OpenError::None;
  // The applet's window is a task of its own, owned by no window.
  auto file = ctlpnl::AppletFile::Open(path, nullptr, error);
  switch (error) {
    case ctlpnl::OpenError::None:
      break;
    case ctlpnl::OpenError::NotFound:
      return Fail(command, kFileNotFound, L"The settings file " + quoted + L" cannot be found.");
    case ctlpnl::OpenError::NotLoadable:
      return Fail(command, kNotLoadable, L"The settings file " + quoted + L" cannot be opened.");
    case ctlpnl::OpenError::NoEntry:
      return Fail(command, kNoEntry, quoted + L" is not a settings file.");
    case ctlpnl::OpenError::InitRefused:
      return Fail(command, kInitRefused, L"The settings file " + quoted + L" could not be started.");
  }
  ctlpnl::AppletInfo info;
  if (!file->Inquire(command.index, info)) {
    std::wstring text = L"The settings file " + quoted + L" has no item " + std::to_wstring(command.index) + L" (it has " +
                        std::to_wstring(file->count()) + L").";
    return Fail(command, kNoSuchApplet, text);
  }
  if (!file->Start(command.index, info.data))
    return Fail(command, kAppletRefused, L"\"" + info.name + L"\" could not be opened.");
  return kOk;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  ctlpnl::AppletCommand command = ctlpnl::ParseAppletCommand(standins::ArgumentTextOfThisProgram());
  if (!command.error.empty()) return Fail(command, kBadCommandLine, command.error);
  if (command.controlPanel) return ctlpnl::RunControlPanel(instance);
  return RunApplet(command);
}
