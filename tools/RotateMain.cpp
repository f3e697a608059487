// rotate: toggles the screen orientation. A turned screen goes back to
// portrait; a portrait one turns to the angle on the command line (0, 90,
// 180 or 270 degrees; none or any other number: 90). Ends with 0, also when
// the device could not turn; text that is no number is refused with
// kBadArgument and the screen left alone.
#include <windows.h>

#include <shellapi.h>

#include <memory>

#include "tools/Rotation.h"

namespace {

constexpr int kBadArgument = 2;

struct LocalFreeDeleter {
  void operator()(wchar_t** block) const { LocalFree(block); }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  std::unique_ptr<wchar_t*, LocalFreeDeleter> arguments(CommandLineToArgvW(GetCommandLineW(), &count));
  if (!arguments) return kBadArgument;
  std::optional<DWORD> wanted = tools::WantedOrientation(count, arguments.get());
  if (!wanted) return kBadArgument;
  tools::ToggleOrientation(*wanted);
  return 0;
}
