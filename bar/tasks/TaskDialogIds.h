// orlo: identifiers of the task manager's dialogs, shared by the resource
// script and the code.
#pragma once

#define IDD_ADD_EXCEPTION 110
#define IDC_EXC_SHOW_IN_PANEL 1007
#define IDC_EXC_SHOW_IN_POPUP 1008
#define IDC_EXC_CLOSE 1009
#define IDC_EXC_HARD 1019
#define IDC_EXC_CANCEL 1025
