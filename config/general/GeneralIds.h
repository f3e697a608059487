// orlocfg: resource ids of the General page (language, colour scheme, close method, autorun) and the About box; shared by the resource script and the code.
#pragma once

#define IDD_GENERALPAGE 152
#define IDC_GENERAL_LANGUAGE_LABEL 1014
#define IDC_GENERAL_LANGUAGE 1047
#define IDC_GENERAL_SCHEME_LABEL 1005
#define IDC_GENERAL_SCHEME 1046
#define IDC_GENERAL_CUSTOMIZE 1055
#define IDC_GENERAL_CLOSE_LABEL 1008
#define IDC_GENERAL_CLOSE 1015
#define IDC_GENERAL_AUTORUN 1043
#define IDC_GENERAL_ABOUT 1087

#define IDD_ABOUT 109
#define IDC_ABOUT_VERSION 1034
#define IDC_ABOUT_DESCRIPTION 1035
#define IDC_ABOUT_COPYRIGHT 1036
#define IDC_ABOUT_ADDRESS 1037
