// panel: opens or closes the bar's tabbed panel.
// Posts BARMSG_TABBED_PANEL to the running bar and ends; without a bar it does
// nothing. The command line is ignored.
#include <windows.h>

#include "common/BarMessages.h"
#include "tools/BarLauncher.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  tools::PostToBar(BARMSG_TABBED_PANEL);
  return 0;
}
