// Installing a window procedure on a window, also on a window of another
// process: the system taskbar, owned by the device's shell.
//
// For a window of the own process this is SetWindowLongPtrW(GWLP_WNDPROC).
// A window of another process refuses that, so for it the call registers a
// relay with the window's owner instead: the owner forwards each message with
// plain-value parameters (input, WM_CANCELMODE, WM_INITMENUPOPUP, WM_TIMER,
// WM_COMMAND and private messages from WM_USER up) to the installed procedure,
// which runs on the installing thread, and uses its answer. The "previous
// procedure" returned hands a message back to the owner's own handling, so
// CallWindowProcW(previous, ...) behaves as on the device, also with a
// message other than the one received. Installing the returned previous
// procedure again removes the relay; so does the installer's death.
// The owner also tells the installed procedure, afterwards and without
// waiting for it, when the window was moved, raised, shown, hidden or
// repainted (WM_WINDOWPOSCHANGED, WM_SHOWWINDOW, WM_PAINT; passing those on
// does nothing, as the owner has handled them). One relay per process. Both sides take a relayed message only from the
// other side of the subscription, with its token (SubclassRelayProtocol.h):
// what another program sends to the relay window reaches no procedure.
#pragma once
#include <windows.h>

namespace platform {

// Returns the previous procedure, or nullptr when the window refused.
WNDPROC SetWindowProcedure(HWND window, WNDPROC procedure);

}  // namespace platform
