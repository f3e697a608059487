// close: closes the foreground application.
// Posts BARMSG_CLOSE_FOREGROUND to the running bar and ends; without a bar it does
// nothing. The command line is ignored.
#include <windows.h>

#include "common/BarMessages.h"
#include "tools/BarLauncher.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  tools::PostToBar(BARMSG_CLOSE_FOREGROUND);
  return 0;
}
