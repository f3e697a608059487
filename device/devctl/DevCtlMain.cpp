// devctl.exe: the simulated device's remote control, for scripts and tests.
//   devctl screen            prints the screen as "WIDTHxHEIGHT DPI"
// Every command prints a clear message and exits non-zero on bad input.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

int PrintScreen() {
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  std::printf("%dx%d %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), dpi);
  return 0;
}

int Usage() {
  std::fprintf(stderr, "usage: devctl screen\n");
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return Usage();
  std::wstring command = argv[1];
  if (command == L"screen") return PrintScreen();
  std::fprintf(stderr, "devctl: unknown command '%ls'\n", argv[1]);
  return Usage();
}
