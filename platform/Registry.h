// Registry value helpers of the shell library: DWORD and string read and
// write under a root key, creating keys as needed on write.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace platform {

std::optional<DWORD> RegReadDword(HKEY root, const wchar_t* key, const wchar_t* value);
bool RegWriteDword(HKEY root, const wchar_t* key, const wchar_t* value, DWORD data);

// Reads a REG_SZ / REG_EXPAND_SZ value of at most maxChars characters
// (terminator included); a longer value is cut, never overrun.
std::optional<std::wstring> RegReadString(HKEY root, const wchar_t* key, const wchar_t* value,
                                          size_t maxChars = 1024);
bool RegWriteString(HKEY root, const wchar_t* key, const wchar_t* value, const std::wstring& data);
bool RegDeleteValueOf(HKEY root, const wchar_t* key, const wchar_t* value);

}  // namespace platform
