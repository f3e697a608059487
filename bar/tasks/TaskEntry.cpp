// orlo: the row record of a running application.
#include "bar/tasks/TaskEntry.h"

namespace orlo {

TaskEntry::~TaskEntry() = default;

bool TaskEntry::Test() const { return window != nullptr && closable; }

}  // namespace orlo
