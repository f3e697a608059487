// Sample programs: the event a sample started with --hang makes just before
// its thread stops for good, so a test knows the window no longer answers
// (a slow answer under load alone does not tell).
#pragma once
#include <windows.h>

#include <string>

namespace samples {

inline std::wstring HungEventName(DWORD processId) { return L"OrloSampleHung." + std::to_wstring(processId); }

}  // namespace samples
