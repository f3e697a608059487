// orlocfg: resource ids of the "Sizes" dialog; shared by the resource script and the code.
#pragma once

#define IDD_SIZES 164
#define IDC_SIZES_X_LABEL 1060
#define IDC_SIZES_X 1038
#define IDC_SIZES_X_SPIN 1050
#define IDC_SIZES_Y_LABEL 1062
#define IDC_SIZES_Y 1048
#define IDC_SIZES_Y_SPIN 1051
#define IDC_SIZES_WIDTH_LABEL 1063
#define IDC_SIZES_WIDTH 1039
#define IDC_SIZES_WIDTH_SPIN 1052
#define IDC_SIZES_HEIGHT_LABEL 1064
#define IDC_SIZES_HEIGHT 1045
#define IDC_SIZES_HEIGHT_SPIN 1053
#define IDC_SIZES_DOCK_LEFT 1097
#define IDC_SIZES_DOCK_RIGHT 1098
#define IDC_SIZES_DOCK_TOP 1099
#define IDC_SIZES_DOCK_BOTTOM 1100
