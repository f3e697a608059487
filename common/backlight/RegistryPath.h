// A registry value named by one text: a root prefix, a key path and a value
// name separated by backslashes, as in HKCU\ControlPanel\Backlight\Brightness.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace common {

struct RegistryPath {
  HKEY root = nullptr;  // null when the root is not recognised
  // Between the first and the last backslash (empty with one backslash);
  // none when the text names no value.
  std::optional<std::wstring> subkey;
  std::wstring valueName;
};

// Roots, tested in this order as case-insensitive prefixes of the text:
// "HKLM", "HKEY_LOCAL_MACHINE" (HKEY_LOCAL_MACHINE), "HKCU",
// "HKEY_CURRENT_USER" (HKEY_CURRENT_USER). An unknown root, a text without a
// backslash or one ending in a backslash (no value name) gives no subkey.
RegistryPath ParseRegistryPath(std::wstring_view text);

}  // namespace common
