// orlocfg: resource ids of the Backlight page; shared by the resource script and the code.
#pragma once

#define IDD_BACKLIGHTPAGE 166
