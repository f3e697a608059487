// orlo: the WM_COMMAND identifiers that the task panel's window carries out
// for the command buttons and the task manager.
#pragma once
#include <windows.h>

namespace orlo {

inline constexpr WORD kCommandCloseAll = 202;     // close every task that may be closed
inline constexpr WORD kCommandCloseOthers = 203;  // close every task but the foreground one

}  // namespace orlo
