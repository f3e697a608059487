/*
 * Splits a registry text into root, key path and value name, the root being matched by its prefix
 * alone.
 */
#include "common/backlight/RegistryPath.h"

#include "common/settings/IniFile.h"

namespace common {

namespace {

HKEY RootOf(std::wstring_view text) {
  struct Prefix {
    std::wstring_view text;
    HKEY root;
  };
  static const Prefix prefixes[] = {{L"HKLM", HKEY_LOCAL_MACHINE},
                                    {L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
                                    {L"HKCU", HKEY_CURRENT_USER},
                                    {L"HKEY_CURRENT_USER", HKEY_CURRENT_USER}};
  for (const Prefix& prefix : prefixes)
    if (text.size() >= prefix.text.size() && EqualsNoCase(text.substr(0, prefix.text.size()), prefix.text))
      return prefix.root;
  return nullptr;
}

}  // namespace

RegistryPath ParseRegistryPath(std::wstring_view text) {
  RegistryPath path;
  path.root = RootOf(text);
  size_t first = text.find(L'\\'), last = text.rfind(L'\\');
  // The root stays set even when no value is named, so callers must test subkey as well.
  if (!path.root || first == std::wstring_view::npos || last + 1 == text.size()) return path;
  // HKCU\ControlPanel\Backlight\Brightness gives the subkey ControlPanel\Backlight.
  // HKCU\Brightness gives an empty but present subkey, which means a value directly under the
  // root.
  path.subkey = std::wstring(first == last ? std::wstring_view() : text.substr(first + 1, last - first - 1));
  path.valueName = std::wstring(text.substr(last + 1));
  return path;
}

}  // namespace common
