// The command line of "ctlpnl.exe": which applet of which control-panel file
// to start.
//
//   [--quiet] FILE[, INDEX]
//
// FILE is a control-panel file, by name (looked up in the Windows folder) or
// by path, quoted when it holds blanks or commas; INDEX is the applet's
// number inside it, 0 when left out. The bar writes "%s, %i" (name, index);
// a comma with or without blanks around it is accepted, and so is the
// whole "FILE, INDEX" in one pair of quotes. "cplmain.cpl" (with
// any index) or an empty command line opens the control panel itself.
// --quiet reports errors by exit code only, with no message box.
#pragma once
#include <string>

namespace ctlpnl {

struct AppletCommand {
  bool quiet = false;
  bool controlPanel = false;  // the system's control panel, not one applet
  std::wstring file;
  int index = 0;
  std::wstring error;  // why the command line is not valid; empty when it is
};

AppletCommand ParseAppletCommand(const std::wstring& arguments);

}  // namespace ctlpnl
