// orlo: the new-version dialog: the installed and the available version,
// "Download" (opens the download address in the browser, when it is a web
// address) and "Cancel".
#pragma once
#include <windows.h>

#include <string>

namespace orlo {

// The text of a version line: "<label>:\n <version> (build <build>)".
std::wstring VersionLine(const std::wstring& label, const std::wstring& version, int build);

// Shows the dialog modally, owned by the foreground window when that is one
// of the bar's own (a window of another program is never made its owner: a
// hung program would stop the bar). 1 after a download was started, -1 on
// Cancel (or when the dialog could not be shown).
INT_PTR ShowUpdateDialog();

}  // namespace orlo
