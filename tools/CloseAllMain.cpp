// closeall: closes every running task that may be closed.
// Posts BARMSG_CLOSE_ALL to the running bar and ends; without a bar it does
// nothing. The command line is ignored.
#include <windows.h>

#include "common/BarMessages.h"
#include "tools/BarLauncher.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  tools::PostToBar(BARMSG_CLOSE_ALL);
  return 0;
}
