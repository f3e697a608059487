// orlo: the device's messaging and phone programs as the bar starts them,
// and the phone status value's missed-call bit.
//
// A program named ":MSINBOX" or ":MSCPROG" is looked up as the string value
// "1" of HKEY_LOCAL_MACHINE "Software\Microsoft\Shell\Rai\<name>": the file
// of that name in the Windows folder; without the value, the fixed name
// ("tmail.exe", "cprog.exe") in the Windows folder.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace orlo {

inline constexpr wchar_t kInboxName[] = L":MSINBOX";
inline constexpr wchar_t kInboxFallback[] = L"tmail.exe";
inline constexpr wchar_t kPhoneName[] = L":MSCPROG";
inline constexpr wchar_t kPhoneFallback[] = L"cprog.exe";
// What the inbox is started with from the notification button.
inline constexpr wchar_t kSmsInboxParameters[] = L"-service \"SMS\"";

std::wstring LookUpProgram(const wchar_t* name, const wchar_t* fallback);
std::wstring InboxProgram();
std::wstring PhoneProgram();

// The SMS inbox. False when the shell could not start it (not reported).
bool OpenSmsInbox();
// The call log through the phone library ("phone.dll", "PhoneShowCallLog"
// with the missed-calls view 1), then the missed-call bit is cleared, also
// when the library or its function is missing.
void OpenCallLog();
// Clears bit 0x800 of the phone status and writes the other bits back
// unchanged; nothing when the status cannot be read.
void ClearMissedCallBit();

// The state values the bar watches: the unread counts (0 when they cannot
// be read) and the missed-call bit (none when the status cannot be read).
uint32_t ReadSmsCount();
uint32_t ReadEmailCount();
std::optional<bool> ReadMissedCall();

}  // namespace orlo
