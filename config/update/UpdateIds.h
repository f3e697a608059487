// orlocfg: resource ids of the Update page; shared by the resource script and the code.
#pragma once

#define IDD_UPDATEPAGE 170
#define IDC_UPDATE_MODE_LABEL 1123
#define IDC_UPDATE_MODE 1108
#define IDC_UPDATE_CHECK 1121
#define IDC_UPDATE_STATUS 1122
