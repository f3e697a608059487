// orlo: identifiers of the tabbed panel's dialogs (tab properties, one
// level value, a list of level values), shared by the resource script and
// the code. Their soft keys are the shared OK / Cancel menu of
// common/dialogs/DialogIds.h.
#pragma once

// Tab properties: the caption, the cell size and the icon.
#define IDD_TAB_PROPERTIES 169
#define IDC_TAB_NAME_LABEL 1026
#define IDC_TAB_NAME 1028
#define IDC_TAB_CELL_SIZE_LABEL 1027
#define IDC_TAB_CELL_SIZE 1110
#define IDC_TAB_CELL_SIZE_SPIN 1041
#define IDC_TAB_ICON_CHANGE 1112

// One level value in percent.
#define IDD_LEVEL_VALUE 161
#define IDC_LEVEL_LABEL 1022
#define IDC_LEVEL_VALUE 1040
#define IDC_LEVEL_SPIN 1021
#define IDC_LEVEL_PERCENT 1023

// The level values of a volume cell.
#define IDD_LEVEL_VALUES 165
#define IDC_LEVEL_LIST 1024
#define IDC_LEVEL_ADD 1101
#define IDC_LEVEL_DELETE 1089
