// orlocfg: resource ids of the colour scheme editor ("Colors") and of its
// "Save as..." prompt; shared by the resource script and the code.
#pragma once

#define IDD_COLORS 157
#define IDC_COLORS_NAME 1072
#define IDC_COLORS_GROUPS 1081
#define IDC_COLORS_ELEMENTS 1082
// Sliders, their labels and the edits that show their values, red, green
// and blue in turn.
#define IDC_COLORS_RED 1073
#define IDC_COLORS_GREEN 1074
#define IDC_COLORS_BLUE 1075
#define IDC_COLORS_RED_LABEL 1078
#define IDC_COLORS_GREEN_LABEL 1079
#define IDC_COLORS_BLUE_LABEL 1080
#define IDC_COLORS_RED_VALUE 1031
#define IDC_COLORS_GREEN_VALUE 1032
#define IDC_COLORS_BLUE_VALUE 1033
#define IDC_COLORS_SAVE_AS 1083
#define IDC_COLORS_APPLY_TO_ZONE 1092

// The "Save as..." prompt, built at run time in the empty template
// IDD_BROWSE: the file name and the display name.
#define IDC_SAVE_AS_FILE 10
#define IDC_SAVE_AS_NAME 11
