// rotate: toggles the screen orientation. A turned screen goes back to
// portrait; a portrait one turns to the angle on the command line (0, 90,
// 180 or 270 degrees; none or any other number: 90; text is read as _wtol
// reads it). Like every companion tool it shows nothing and ends with 0,
// also when the device could not turn.
#include <windows.h>

#include <shellapi.h>

#include <memory>

#include "tools/Rotation.h"

namespace {

struct LocalFreeDeleter {
  void operator()(wchar_t** block) const { LocalFree(block); }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  std::unique_ptr<wchar_t*, LocalFreeDeleter> arguments(CommandLineToArgvW(GetCommandLineW(), &count));
  // A command line that could not be split reads as none: the toggle still
  // happens, as the button was pressed.
  if (!arguments) count = 0;
  tools::ToggleOrientation(tools::WantedOrientation(count, arguments.get()));
  return 0;
}
