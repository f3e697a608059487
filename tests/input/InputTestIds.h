// Resource ids of the input tests.
#pragma once

#define IDD_PLAIN 158
#define IDM_OK_CANCEL 154
#define IDM_WITH_POPUP 160
#define IDM_GREYED 161
#define IDM_MISSING 999

#define IDC_ALPHA 301
#define IDC_BETA 302
#define IDC_OFF 5
#define IDC_ON 6
