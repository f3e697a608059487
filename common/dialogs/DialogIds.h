// Shared by orlo and orlocfg: identifiers of the small dialogs (the file
// browser, the name prompt, the skin image chooser, the exception flags) and of the soft-key
// menus every dialog of both programs uses. Shared by the resource script and the code.
#pragma once

// Soft-key menus: "OK" and "Cancel"; only "Cancel".
#define IDM_OK_CANCEL 154
#define IDM_CANCEL_ONLY 155

// The empty dialog that the file browser and the skin image chooser fill.
#define IDD_BROWSE 158
#define IDC_BROWSE_LIST 1000
#define IDC_BROWSE_PATH 1001

// The name prompt.
#define IDD_NAME 139
#define IDC_NAME_LABEL 1000
#define IDC_NAME_FIELD 1002

// "Add in exceptions": the flags of a task manager exception.
#define IDD_ADD_EXCEPTION 110
#define IDC_EXC_SHOW_IN_PANEL 1007
#define IDC_EXC_SHOW_IN_POPUP 1008
#define IDC_EXC_CLOSE 1009
#define IDC_EXC_HARD 1019
#define IDC_EXC_CANCEL 1025
