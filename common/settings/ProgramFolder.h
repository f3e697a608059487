// The program folder: the folder of the running program's executable,
// ending with a backslash. Every stored file's path starts with it.
#pragma once
#include <string>

namespace common {

// The folder set with SetProgramFolder, else the folder of this process's
// executable (up to and including the last backslash of its path; empty
// when the path has none).
const std::wstring& ProgramFolder();
// Replaces the folder (a program start that already knows it, or a test
// that keeps its files elsewhere). A folder without a trailing backslash
// gets one.
void SetProgramFolder(std::wstring folder);

}  // namespace common
