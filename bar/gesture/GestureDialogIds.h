// orlo: identifiers of the gesture action chooser, shared by the resource
// script and the code. Its soft-key menu is the shared "Cancel" one.
#pragma once

#define IDD_GESTURE_ACTION 173
#define IDC_GESTURE_TASK_MANAGER 1026
#define IDC_GESTURE_START_MENU 1027
#define IDC_GESTURE_TABBED_PANEL 1032
#define IDC_GESTURE_SHORTCUT 1033
#define IDC_GESTURE_CONTACT 1034
#define IDC_GESTURE_TODAY 1035
