// brightness.exe LEVEL: sets the display backlight to LEVEL and ends, with
// no window and exit code 0 whatever happened (it runs from shortcuts and
// hardware buttons).
#include <windows.h>

#include "BrightnessTool.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
  brightness_tool::Run(commandLine);
  return 0;
}
