// orlo: the row record of a running application.
#include "bar/tasks/TaskEntry.h"

namespace orlo {

namespace {

constexpr wchar_t kMessagingProgram[] = L"poutlook.exe";

}  // namespace

bool IsMessagingTask(const TaskEntry& entry) {
  return entry.command && entry.command->find(kMessagingProgram) != std::wstring::npos;
}

TaskEntry::~TaskEntry() = default;

HICON TaskEntry::GetIcon() const { return icon.get(); }

HICON TaskEntry::GetDrawingIcon() { return icon.get(); }

bool TaskEntry::Test() const { return window != nullptr && closable; }

}  // namespace orlo
