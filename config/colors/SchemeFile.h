// orlocfg: the colour scheme files of the settings folder as the colour
// editor writes them, and the messages it shows about them.
#pragma once
#include <windows.h>

#include <string>

#include "common/appearance/ColorScheme.h"
#include "config/frame/ConfigApp.h"

namespace config {

// The program folder's "settings\" followed by the file name.
std::wstring SchemePath(const std::wstring& fileName);
// Whether a file (not a folder) of that name is in the settings folder.
bool SchemeFileExists(const std::wstring& fileName);
// Writes the scheme whole (its sections under a root "Root") through a
// temporary file; false when that failed, and the old file then stays.
bool WriteSchemeFile(const common::ColorScheme& scheme, const std::wstring& fileName);

// The text with its first "%s" replaced by the name (the text is taken as
// it is: a language file's text is never used as a format).
std::wstring InsertName(const std::wstring& text, const std::wstring& name);
// Tells the user that the scheme could not be saved under the file name.
void ReportSchemeNotSaved(const ConfigApp& app, HWND owner, const std::wstring& fileName);

}  // namespace config
