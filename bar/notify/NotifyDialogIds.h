// orlo: identifiers of the new-version dialog, shared by the resource
// script and the code.
#pragma once

#define IDD_NEW_VERSION 172
#define IDC_NEW_VERSION_TEXT 1129
#define IDC_INSTALLED_VERSION 1130
#define IDC_AVAILABLE_VERSION 1131
#define IDC_NOT_DOWNLOADED 1132
#define IDC_DOWNLOAD 1122
