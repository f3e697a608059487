// orlo: the bar's exception list (common/exceptions/ExceptionList.h), read
// from settings\ignore.txt on first use and kept until a settings reload
// drops it, and the flags it gives each program.
#pragma once
#include <cstdint>
#include <string_view>

#include "common/exceptions/ExceptionList.h"

namespace orlo {

using common::EXC_CLOSE;
using common::EXC_HARD;
using common::EXC_SHOW_IN_PANEL;
using common::EXC_SHOW_IN_POPUP;
using common::Exception;
using common::ExceptionList;
using common::kExceptionNameUnits;
using common::kNoExceptionFlags;

// The program's list, read from ExceptionList::DefaultPath() on first use.
ExceptionList& GetExceptionList();
// Drops the list (a settings reload); the next use reads the file again.
void DropExceptionList();
// Saves the program's list to ExceptionList::DefaultPath(); a failure
// leaves the change in memory only.
bool SaveExceptionList();

// The program's exception for the path, or null / -1.
const Exception* FindException(std::wstring_view programPath);
int FindExceptionIndex(std::wstring_view programPath);
// The flags that apply to a program: its exception's, or kNoExceptionFlags.
uint32_t TaskFlags(std::wstring_view programPath);
// Whether the program's windows may be closed (no exception, or EXC_CLOSE).
inline bool ProgramMayClose(std::wstring_view programPath) { return (TaskFlags(programPath) & EXC_CLOSE) != 0; }

}  // namespace orlo
