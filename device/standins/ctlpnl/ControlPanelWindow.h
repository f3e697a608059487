// The system's own control panel ("cplmain.cpl"): a task window titled
// "Settings" that lists the applets of every control-panel file in the
// Windows folder with their names and icons. A tap on an applet, or Enter on
// the selected one, starts it in a ctlpnl.exe of its own, so the list stays
// usable while the applet's window is open.
#pragma once
#include <windows.h>

namespace ctlpnl {

// The list box's control identifier, for scripts and tests.
inline constexpr int kAppletListId = 100;

// Shows the control panel (or brings the running one forward) and runs
// until it closes.
int RunControlPanel(HINSTANCE instance);

}  // namespace ctlpnl
