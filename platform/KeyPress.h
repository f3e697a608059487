// Pressing and releasing a key as if on the device's keyboard. The device's
// "silent" key event flag (no key click) has the value that the desktop
// system uses for a different kind of input, so it is left out here: the
// simulated device has no key click to silence.
#pragma once
#include <windows.h>

namespace platform {

void KeyDown(BYTE virtualKey);
void KeyUp(BYTE virtualKey);

}  // namespace platform
