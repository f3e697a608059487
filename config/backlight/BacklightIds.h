// orlocfg: resource ids of the Backlight page; shared by the resource script and the code.
#pragma once

#define IDD_BACKLIGHTPAGE 166
#define IDC_BACKLIGHT_MODE_LABEL 1090
#define IDC_BACKLIGHT_PROFILE 1089
#define IDC_BACKLIGHT_AUTODETECT 1088
#define IDC_BACKLIGHT_ADD 1101
#define IDC_BACKLIGHT_CUSTOMIZE 1086
#define IDC_BACKLIGHT_TEST 1103
