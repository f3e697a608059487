/*
 * Sends key presses and releases through keybd_event, with scan code 0.
 */
#include "platform/KeyPress.h"

namespace platform {

void KeyDown(BYTE virtualKey) { keybd_event(virtualKey, 0, 0, 0); }

void KeyUp(BYTE virtualKey) { keybd_event(virtualKey, 0, KEYEVENTF_KEYUP, 0); }

}  // namespace platform
