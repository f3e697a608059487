// orlo's command line when a copy already runs: which bar message the new
// process forwards to the running one before it ends.
#pragma once

namespace orlo {

// "1" task manager, "2" close the foreground application, "3" start menu,
// "4" tabbed panel, "5" close all (compared without regard to case);
// anything else, the empty line included, opens the task manager.
unsigned ForwardedMessage(const wchar_t* commandLine);

}  // namespace orlo
