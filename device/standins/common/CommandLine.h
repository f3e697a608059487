// Command lines of the stand-in programs. They are started in two ways: with
// their own name first ("\"C:\windows\tmail.exe\" -service \"SMS\""), as
// ShellExecuteEx and most callers do, and with the arguments alone, as
// CreateProcessW with a separate program name passes them on the device
// ("sample.cpl, 2"). ArgumentText accepts both.
#pragma once
#include <string>
#include <vector>

namespace standins {

// The command line without the program's own name: the first word is taken
// for the program when it names a ".exe" or this program (programName, the
// file name of the running program, e.g. "ctlpnl.exe").
std::wstring ArgumentText(const std::wstring& commandLine, const std::wstring& programName);
// ArgumentText of this process's command line.
std::wstring ArgumentTextOfThisProgram();

// The arguments as separate words, by the usual quoting rules.
std::vector<std::wstring> SplitArguments(const std::wstring& text);
// One word quoted so that SplitArguments gives it back unchanged.
std::wstring QuoteArgument(const std::wstring& word);

bool EqualsNoCase(const std::wstring& a, const std::wstring& b);
std::wstring Trim(const std::wstring& text);
// The file name after the last '\' or '/'.
std::wstring FileNameOf(const std::wstring& path);

}  // namespace standins
