// orlocfg: resource ids of the Taskmanager page, the Exceptions and Gesture map dialogs; shared by the resource script and the code.
#pragma once

#define IDD_TASKMANAGERPAGE 163
