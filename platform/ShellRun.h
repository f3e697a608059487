// Starting a program or opening a document through the shell, as every
// launcher of the programs does: no verb, no owner window, and never a
// dialog of the shell's own (a missing file must not stop the caller; the
// caller decides whether a failure is shown).
#pragma once
#include <string>

namespace platform {

// Runs file with the parameters (none when empty) and the show state
// (0: the program chooses how it shows itself). False when the shell could
// not start it.
bool ShellRun(const std::wstring& file, const std::wstring& parameters = {}, int show = 0);

}  // namespace platform
