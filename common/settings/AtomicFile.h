// Writing a stored file whole: the bytes go to a temporary file in the same
// folder, which then replaces the old file, so an interrupted write never
// leaves a truncated file behind.
#pragma once
#include <string>
#include <string_view>

namespace common {

// Returns false (and leaves the old file untouched) when any step fails, and
// when the old file is read-only.
bool WriteFileAtomically(const std::wstring& path, std::string_view bytes);

namespace testing {

// The steps of WriteFileAtomically at which a test can make it fail.
enum class AtomicWriteStep {
  None,               // no failure (the default)
  BeforeCreate,       // the temporary file cannot be created
  AfterPartialWrite,  // the write stops after about half of the bytes
  BeforeReplace,      // written and flushed, then failing before the replace
  Replace,            // the replace of the old file by the temporary one fails
};

// Test seam: from now on every WriteFileAtomically fails at step, taking
// the same path as a real failure there (the temporary file is removed,
// false is returned), until called again with AtomicWriteStep::None. Off
// by default; the programs never call it.
void FailAtomicWriteAt(AtomicWriteStep step);

}  // namespace testing

}  // namespace common
