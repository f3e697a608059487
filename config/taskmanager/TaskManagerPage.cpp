// orlocfg: the Taskmanager page, the Exceptions and Gesture map dialogs.
#include "config/taskmanager/TaskManagerPage.h"

#include "config/taskmanager/TaskmanagerIds.h"

namespace config {

namespace {

class TaskManagerPage : public ConfigPage {
 public:
  explicit TaskManagerPage(ConfigApp& app) : ConfigPage(app, IDD_TASKMANAGERPAGE, 32) {}
};

}  // namespace

std::unique_ptr<ConfigPage> MakeTaskManagerPage(ConfigApp& app) { return std::make_unique<TaskManagerPage>(app); }

}  // namespace config
