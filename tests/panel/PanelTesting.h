// Test support for the tabbed panel: the device's program folder, panel
// files written as the user would, and the cells of a tab described as text.
#pragma once
#include <windows.h>

#include <string>

#include "bar/panel/TabSet.h"

namespace panel_testing {

inline constexpr wchar_t kProgramFolder[] = L"C:\\Program Files\\ZovoDad\\";

// The panel file's path in the device's settings folder.
std::wstring PanelFilePath();
// Writes text as a UTF-16 file with the byte-order mark; false on failure.
bool WriteUtf16File(const std::wstring& path, const std::wstring& text);
// The file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::wstring& path);
// One line per cell: "kind column,row detail", detail by kind (the path
// and arguments, the level and source, the levels, the identifier).
std::wstring DescribeCells(const orlo::CellList& cells);

}  // namespace panel_testing
