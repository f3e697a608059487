// orlo: the new-message row of the task manager popup.
#include "bar/items/NewMessages.h"

namespace orlo {

// The notification state is not kept by the panel yet: no row.
NewMessageRow CollectNewMessages(TaskPanel&) { return {}; }

}  // namespace orlo
