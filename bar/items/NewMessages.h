// orlo: what the task manager popup shows above its task list about new
// messages. The row is there only while the notification button is shown;
// it holds the missed-call entry when a missed call is new and the mail
// entry when messages are new, each with its counts set to what is new.
#pragma once
#include <vector>

namespace orlo {

class CommandButton;
class TaskPanel;

struct NewMessageRow {
  bool shown = false;                    // the notification button is visible
  std::vector<CommandButton*> entries;   // owned by the task panel
};

// The row as the panel's notification state gives it now.
NewMessageRow CollectNewMessages(TaskPanel& panel);

}  // namespace orlo
