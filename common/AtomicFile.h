// Writing a stored file whole: the bytes go to a temporary file in the same
// folder, which then replaces the old file, so an interrupted write never
// leaves a truncated file behind.
#pragma once
#include <string>
#include <string_view>

namespace common {

// Returns false (and leaves the old file untouched) when any step fails.
bool WriteFileAtomically(const std::wstring& path, std::string_view bytes);

}  // namespace common
