// utilities: switches to the next task. Asks the running bar to do it
// (BARMSG_NEXT_TASK); without a bar it brings the next application behind
// the foreground window forward itself.
#include <windows.h>

#include "common/BarMessages.h"
#include "tools/BarLauncher.h"
#include "tools/TaskSwitch.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  if (!tools::PostToBar(BARMSG_NEXT_TASK)) tools::SwitchToNextApplication();
  return 0;
}
