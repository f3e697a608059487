/*
 * Builds the update file's address from a registry value or the default server, and separately
 * judges whether an address is a web address by its scheme, its first host character and a scan of
 * the whole text.
 */
#include "common/update/UpdateAddress.h"

#include <windows.h>

#include <cwctype>

#include "platform/Registry.h"

namespace common {

namespace {

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::towlower(text[i]) != std::towlower(prefix[i])) return false;
  return true;
}

}  // namespace

std::wstring UpdateAddress() {
  std::wstring server = platform::RegReadString(HKEY_LOCAL_MACHINE, kProgramKey, kUpdateServerValue, 260)
                            .value_or(L"");
  while (!server.empty() && server.back() == L'/') server.pop_back();
  // Tested after the slashes are stripped, so a value of just "/" falls back to the default like
  // an absent one.
  if (server.empty()) server = kDefaultUpdateServer;
  return server + kUpdatePath;
}

bool IsWebAddress(std::wstring_view address) {
  std::wstring_view rest;
  if (StartsWithNoCase(address, L"http://")) rest = address.substr(7);
  else if (StartsWithNoCase(address, L"https://")) rest = address.substr(8);
  else return false;
  // A host must follow the scheme ("http:///x" or "http://\\share" name none).
  if (rest.empty() || rest[0] == L'/' || rest[0] == L'\\') return false;
  // The scan starts at the scheme again, so a space or backslash anywhere rejects the address.
  for (wchar_t c : address)
    if (c <= L' ' || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == L'\\') return false;
  return true;
}

}  // namespace common
