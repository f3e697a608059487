// Where the update file lives, and which download addresses may be opened.
//
// The file is "/update/zovodad.txt" on the update server, by default
// kDefaultUpdateServer. A device or a test points the check at another
// server with the string value "UpdateServer" of HKEY_LOCAL_MACHINE
// "Software\Darazuzi\ZovoDad", holding the scheme, the host and an optional
// port (for example "http://127.0.0.1:8080"); the path stays the same.
#pragma once
#include <string>
#include <string_view>

namespace common {

inline constexpr wchar_t kDefaultUpdateServer[] = L"http://update.zovodad.example";
inline constexpr wchar_t kUpdatePath[] = L"/update/zovodad.txt";
inline constexpr wchar_t kProgramKey[] = L"Software\\Darazuzi\\ZovoDad";
inline constexpr wchar_t kUpdateServerValue[] = L"UpdateServer";

// The address of the update file: the server (the registry's when set,
// without a trailing slash) followed by the path.
std::wstring UpdateAddress();

// Whether a download address from the server may be handed to the shell:
// only an absolute "http://" or "https://" address with a host and no
// control characters or spaces. Anything else (a program, a "file:" or
// other scheme, a UNC path, a relative name) would make the shell run or
// open something on the device itself.
bool IsWebAddress(std::wstring_view address);

// What a program shows when it refused to open such an address. No
// language file has a text for this; it is only ever seen when the update
// server names something other than a web address.
inline constexpr wchar_t kNothingDownloaded[] = L"Nothing was downloaded: the address is not a web address.";

}  // namespace common
